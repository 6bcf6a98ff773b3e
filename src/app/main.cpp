// Glyphwright: an editor for Atari 8-bit character sets.
#include "context/app.h"
#include "ui/qt/qt_program.h"

int main(int argc, char** argv) {
  return gw::ui::RunWithQt(argc, argv, gw::RunProgram);
}
