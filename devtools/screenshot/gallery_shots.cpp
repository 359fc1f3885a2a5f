/*
 * Creates each gallery window in turn, applies its states and saves a picture after each one.
 * DrawGallery owns the dialog for the length of one round, SavePages steps through the tab pages,
 * and Save grabs the widget and counts the files. A failed write ends the whole run with -1, while
 * a dialog that can't be created is passed over.
 */
#include "devtools/screenshot/gallery_shots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "devtools/gallery/dialog_gallery.h"
#include "platform/control_widgets.h"

namespace devtools {

namespace {

void Settle() {
  // Handling an event can post further ones, such as layout and paint requests, hence several
  // rounds.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A file name of plain letters, digits and dashes.
QString FileName(const std::string& text) {
  QString name;
  // "report viewer time mode 1" becomes "report-viewer-time-mode-1".
  for (QChar c : QString::fromStdString(text)) name += c.isLetterOrNumber() ? c.toLower() : QChar('-');
  return name;
}

bool Save(QWidget* window, const QString& path, int& written) {
  Settle();
  if (!window->grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", path.toStdString().c_str());
    return false;
  }
  std::printf("%s\n", path.toStdString().c_str());
  ++written;
  return true;
}

// The window as it is, then each page of each of its tab controls.
bool SavePages(QWidget* window, const QString& stem, int& written) {
  std::vector<platform::detail::TabWidget*> tabs;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (auto* tab = dynamic_cast<platform::detail::TabWidget*>(w)) tabs.push_back(tab);
  }
  if (tabs.empty()) return Save(window, stem + ".png", written);
  for (platform::detail::TabWidget* tab : tabs) {
    for (int i = 0; i < tab->bar()->count(); ++i) {
      tab->bar()->setCurrentIndex(i);
      if (!Save(window, stem + "-" + QString::number(i) + ".png", written)) return false;
    }
    // Returns to the first page, so the next state starts from there.
    tab->bar()->setCurrentIndex(0);
  }
  return true;
}

}  // namespace

int DrawGallery(const std::string& folder) {
  if (!QDir().mkpath(QString::fromStdString(folder))) return -1;
  const QString base = QString::fromStdString(folder) + "/";
  qv::gallery::DialogGallery gallery;
  int written = 0;
  for (const qv::gallery::GalleryWindow& entry : gallery.Windows()) {
    std::unique_ptr<platform::CDialog> dialog = entry.make({});
    if (!dialog->Create()) continue;
    QWidget* window = dialog->GetWidget();
    window->show();
    Settle();
    // States build on each other, as the dialog is not made anew between them.
    for (const qv::gallery::GalleryState& state : entry.states) {
      if (state.apply) state.apply(*dialog);
      Settle();
      QWidget* shown = window;
      if (entry.popup) {
        platform::CDialog* popup = entry.popup(*dialog);
        if (!popup || !popup->GetWidget()) continue;
        shown = popup->GetWidget();
      }
      if (!SavePages(shown, base + FileName(entry.name + " " + state.name), written)) return -1;
    }
    // Events left by the closing window are handled while the dialog object still exists.
    dialog->DestroyWindow();
    Settle();
  }
  return written;
}

}  // namespace devtools
