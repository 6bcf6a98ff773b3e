#pragma once

class QApplication;

namespace gw::ui {

// Settings that must be made before the QApplication exists.
void PrepareQt();
// The program's look: Fusion style and its compact application font.
void StyleApplication(QApplication& app);

}  // namespace gw::ui
