/*
 * Builds and drives a status bar on the GUI thread. CStatusBar keeps only a window handle; the
 * calls look up the widget from it and then a part by index, and do nothing or return an empty
 * value when either is missing. Create must come first. SetParts rebuilds all parts, so texts,
 * icons and progress controls must be set again after it.
 */
#include "platform/status_bar.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <map>
#include <utility>

#include "platform/control_widgets.h"
#include "platform/dialog_widget.h"
#include "platform/gui_thread.h"
#include "platform/icons.h"
#include "platform/messages.h"
#include "platform/status_icon.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// Plain pointers owned through Qt parents: the bar owns box, and box owns icon and text, so
// deleting box frees all three. icon_id is the icon last asked for, even if it could not be
// loaded.
struct Part {
  QWidget* box = nullptr;
  detail::StatusIcon* icon = nullptr;
  QLabel* text = nullptr;
  int icon_id = 0;
};

class StatusBarWidget : public QStatusBar {
 public:
  explicit StatusBarWidget(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }
  std::vector<Part> parts;
  // Icons drawn at a size once, by (icon, size): the link icon changes twice
  // an exchange.
  std::map<std::pair<int, int>, QPixmap> pixmaps;

  // A null pixmap for an icon that cannot be loaded (it is not kept).
  QPixmap Pixmap(int icon, int size) {
    // The size is part of the key, so a changed font height gets a newly drawn pixmap instead of a
    // scaled one.
    const std::pair<int, int> key{icon, size};
    if (auto it = pixmaps.find(key); it != pixmaps.end()) return it->second;
    const QIcon i = LoadIcon(icon);
    if (i.isNull()) return {};
    return pixmaps.emplace(key, i.pixmap(size, size)).first->second;
  }

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    HWND self = detail::HandleOfWidget(this);
    detail::WindowEntry* entry = detail::Find(self);
    if (entry && entry->parent) {
      const QPoint p = e->globalPos();
      SendMessage(entry->parent, WM_CONTEXTMENU, HwndToWParam(self),
                  MAKELPARAM(static_cast<unsigned>(p.x()), static_cast<unsigned>(p.y())));
    }
    // Accepted even when there is no parent to tell, so Qt does not pass the event on to the
    // widget behind the bar.
    e->accept();
  }
};

// The cast gives null for a handle that belongs to another kind of widget.
StatusBarWidget* BarOf(HWND h) { return dynamic_cast<StatusBarWidget*>(detail::WidgetOf(h)); }

Part* PartOf(HWND h, int part) {
  StatusBarWidget* bar = BarOf(h);
  // The index is checked here for all callers. The pointer is good only until SetParts next
  // changes the vector, so it is used at once and not kept.
  if (!bar || part < 0 || part >= static_cast<int>(bar->parts.size())) return nullptr;
  return &bar->parts[static_cast<size_t>(part)];
}

}  // namespace

bool CStatusBar::Create(HWND dialog, int id) {
  hwnd_ = RunOnGuiThread([&] {
    detail::DialogWidget* w = detail::DialogWidgetOf(dialog);
    if (!w) return HWND{};
    auto* bar = new StatusBarWidget(w);
    w->outer()->addWidget(bar);
    HWND h = detail::RegisterWindow(nullptr, bar, dialog, id);
    detail::AddControl(dialog, h, id);
    return h;
  });
  // One part over the full width, so part 0 can be used right after Create.
  if (hwnd_) SetParts({100});
  return bool(hwnd_);
}

void CStatusBar::SetParts(const std::vector<int>& right_edges_percent) {
  RunOnGuiThread([&] {
    StatusBarWidget* bar = BarOf(hwnd_);
    if (!bar) return;
    for (Part& p : bar->parts) {
      // The box leaves the bar's layout before it is deleted, and a progress control inside goes
      // with it.
      bar->removeWidget(p.box);
      delete p.box;
    }
    bar->parts.clear();
    int left = 0;
    for (int edge : right_edges_percent) {
      Part p;
      p.box = new QWidget(bar);
      auto* layout = new QHBoxLayout(p.box);
      layout->setContentsMargins(2, 0, 2, 0);
      p.icon = new detail::StatusIcon(p.box);
      // Opaque (it fills with the bar's own background), so a new icon
      // repaints only the icon, not the bar and the dialog under it.
      p.icon->setAutoFillBackground(true);
      p.icon->hide();
      p.text = new QLabel(p.box);
      p.text->setTextFormat(Qt::PlainText);
      // Lets a long text be cut off instead of widening the part and the dialog. It is 1 because
      // Qt takes 0 as no minimum set and would use the text's own width.
      p.text->setMinimumWidth(1);
      layout->addWidget(p.icon);
      layout->addWidget(p.text, 1);
      // The stretch is the distance between edges: {50, 80, 100} gives 50, 30 and 20. Repeated or
      // falling edges still get 1, as a stretch of 0 would leave the part its minimum width only.
      bar->addWidget(p.box, std::max(edge - left, 1));
      left = edge;
      bar->parts.push_back(p);
    }
  });
}

int CStatusBar::GetParts() const {
  return RunOnGuiThread([&] {
    StatusBarWidget* bar = BarOf(hwnd_);
    return bar ? static_cast<int>(bar->parts.size()) : 0;
  });
}

void CStatusBar::SetText(int part, std::string_view text) {
  RunOnGuiThread([&] {
    if (Part* p = PartOf(hwnd_, part)) p->text->setText(detail::ToQString(text));
  });
}

std::string CStatusBar::GetText(int part) const {
  return RunOnGuiThread([&] {
    Part* p = PartOf(hwnd_, part);
    return p ? p->text->text().toStdString() : std::string();
  });
}

void CStatusBar::SetIcon(int part, int icon) {
  RunOnGuiThread([&] {
    Part* p = PartOf(hwnd_, part);
    if (!p) return;
    // isVisibleTo asks about the icon within its box, so the shortcut also works while the dialog
    // is hidden. An icon that failed to load stays hidden and is therefore tried again on the next
    // call.
    if (p->icon_id == icon && (icon == 0 || p->icon->isVisibleTo(p->box))) return;  // unchanged
    p->icon_id = icon;
    // The icon is drawn as high as a line of the part's text.
    const QPixmap pixmap = icon ? BarOf(hwnd_)->Pixmap(icon, p->text->fontMetrics().height()) : QPixmap();
    if (pixmap.isNull()) {
      p->icon->SetPicture({});
      p->icon->hide();
    } else {
      p->icon->SetPicture(pixmap);
      p->icon->show();
    }
  });
}

int CStatusBar::GetIcon(int part) const {
  return RunOnGuiThread([&] {
    Part* p = PartOf(hwnd_, part);
    return p ? p->icon_id : 0;
  });
}

bool CStatusBar::CreateProgress(int part, int id) {
  return RunOnGuiThread([&] {
    Part* p = PartOf(hwnd_, part);
    // The bar's own entry supplies the dialog under which the progress control is registered.
    detail::WindowEntry* entry = detail::Find(hwnd_);
    if (!p || !entry) return false;
    auto* progress = new detail::ProgressWidget(p->box);
    progress->setRange(0, 100);
    p->box->layout()->addWidget(progress);
    // Hidden but not deleted, because SetText and GetText still use the label.
    p->text->hide();
    HWND h = detail::RegisterWindow(nullptr, progress, entry->parent, id);
    detail::AddControl(entry->parent, h, id);
    return true;
  });
}

}  // namespace platform
