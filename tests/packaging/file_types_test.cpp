// The installed file types as a desktop sees them: Qt's MIME database reads the same
// shared-mime-info caches as the file managers. The tree comes from a direct install into a
// temporary prefix (GW_INSTALL_TREE), used the way a `--prefix ~/.local` install is: as the
// user's own data folder, searched before the system's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QString>

#include <set>
#include <string>
#include <vector>

#include "colour/colour_files.h"
#include "context/app_state.h"
#include "project/project_file.h"
#include "sets/set_files.h"
#include "view/view_file.h"

namespace {

using Names = std::set<std::string>;

QString Tree() { return qEnvironmentVariable("GW_INSTALL_TREE"); }

QByteArray Bytes(const std::vector<std::uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

QString ReadInstalled(const QString& relative) {
  QFile f(Tree() + "/share/" + relative);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

struct Kind {
  const char* type;
  const char* fileName;
  QByteArray written;  // what the program writes; empty for kinds without a magic
};

std::vector<Kind> Kinds() {
  gw::AppState st;
  return {
      {"application/x-glyphwright-font", "Default.fnt", {}},
      {"application/x-glyphwright-dual-font", "pair.fn2", {}},
      {"application/x-glyphwright-set", "level1.set", Bytes(gw::EncodeSetFile(gw::SetCells{}))},
      {"application/x-glyphwright-sets", "all.sets", Bytes(gw::EncodeAllSetsFile(gw::SetStore{}))},
      {"application/x-glyphwright-colors", "night.col",
       Bytes(gw::EncodeColourFile(gw::ColourRegisters{}))},
      {"application/x-glyphwright-view", "screen.ved", Bytes(gw::EncodeViewFile(gw::ViewMap{}))},
      {"application/x-glyphwright-project", "game.proj",
       Bytes(gw::EncodeProject(ProjectStoresOf(st)))},
  };
}

TEST(FileTypes, EachKindIsKnownByItsNameInAnyCase) {
  ASSERT_FALSE(Tree().isEmpty()) << "GW_INSTALL_TREE is not set";
  QMimeDatabase db;
  for (const Kind& k : Kinds()) {
    for (QString name : {QString(k.fileName), QString(k.fileName).toUpper()}) {
      EXPECT_EQ(db.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toStdString(),
                k.type)
          << name.toStdString();
    }
  }
}

TEST(FileTypes, KindsWithAMagicAreKnownByWhatTheProgramWrites) {
  ASSERT_FALSE(Tree().isEmpty()) << "GW_INSTALL_TREE is not set";
  QMimeDatabase db;
  for (const Kind& k : Kinds()) {
    if (k.written.isEmpty()) continue;
    EXPECT_EQ(db.mimeTypeForData(k.written).name().toStdString(), k.type) << k.fileName;
    // Only the start of the file counts: a short file with just the magic is the same kind.
    EXPECT_EQ(db.mimeTypeForData(k.written.left(4)).name().toStdString(), k.type) << k.fileName;
  }
  // A magic one letter off is no kind of ours.
  EXPECT_FALSE(db.mimeTypeForData(QByteArray("GWRX\0\0\0\0", 8)).name().startsWith(
      "application/x-glyphwright-"));
}

// What the desktop entry says it opens and what the AppStream metadata says the program
// provides are the types the program installs, no more and no fewer.
TEST(FileTypes, DesktopEntryAndMetadataListEveryInstalledType) {
  ASSERT_FALSE(Tree().isEmpty()) << "GW_INSTALL_TREE is not set";
  Names installed;
  for (const QMimeType& t : QMimeDatabase().allMimeTypes()) {
    if (t.name().startsWith("application/x-glyphwright-")) installed.insert(t.name().toStdString());
  }
  Names kinds;
  for (const Kind& k : Kinds()) kinds.insert(k.type);
  EXPECT_EQ(installed, kinds);

  const QString entry = ReadInstalled("applications/org.glyphwright.glyphwright.desktop");
  const auto mimeLine = QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption)
                            .match(entry);
  ASSERT_TRUE(mimeLine.hasMatch()) << "no MimeType= in the installed desktop entry";
  Names listed;
  for (const QString& t : mimeLine.captured(1).split(';', Qt::SkipEmptyParts)) {
    listed.insert(t.toStdString());
  }
  EXPECT_EQ(listed, kinds);
  EXPECT_TRUE(entry.contains(QRegularExpression("^Exec=glyphwright %F$",
                                                QRegularExpression::MultilineOption)));

  const QString meta = ReadInstalled("metainfo/org.glyphwright.glyphwright.metainfo.xml");
  Names provided;
  auto it = QRegularExpression("<mediatype>([^<]*)</mediatype>").globalMatch(meta);
  while (it.hasNext()) provided.insert(it.next().captured(1).toStdString());
  EXPECT_EQ(provided, kinds);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Before the MIME database is first used: the installed tree is the user's data folder.
  if (!Tree().isEmpty()) qputenv("XDG_DATA_HOME", (Tree() + "/share").toUtf8());
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
