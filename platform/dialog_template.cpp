/*
 * Turns nested builder calls into a tree of plain values: leaf builders stamp kind, id and text on
 * a default ControlTemplate, containers also take over their children, and Dialog receives the
 * finished list. No widget is made here. ControlsOf reads such a tree back as a flat list of
 * pointers into it, so the template must outlive that list and its vectors must not change
 * meanwhile.
 */
#include "platform/dialog_template.h"

#include <utility>

namespace platform {
namespace tpl {
namespace {

// Fields not set here keep the defaults of the struct, such as the range 0 to 100 and a size of 0.
ControlTemplate Make(ControlKind kind, int id, std::string text = {}) {
  ControlTemplate c;
  c.kind = kind;
  c.id = id;
  c.text = std::move(text);
  return c;
}

// Layout items carry IDC_STATIC, as they have no window to find by id.
ControlTemplate Container(ControlKind kind, std::vector<ControlTemplate> children) {
  ControlTemplate c = Make(kind, IDC_STATIC);
  c.children = std::move(children);
  return c;
}

}  // namespace

DialogTemplate Dialog(int id, std::string caption, std::vector<ControlTemplate> controls) {
  DialogTemplate d;
  d.id = id;
  d.caption = std::move(caption);
  d.controls = std::move(controls);
  return d;
}

ControlTemplate Static(std::string text) { return Make(ControlKind::Static, IDC_STATIC, std::move(text)); }
ControlTemplate Static(int id, std::string text) { return Make(ControlKind::Static, id, std::move(text)); }
ControlTemplate Edit(int id, std::string text) { return Make(ControlKind::Edit, id, std::move(text)); }
ControlTemplate Combo(int id, std::vector<std::string> items) {
  ControlTemplate c = Make(ControlKind::Combo, id);
  c.items = std::move(items);
  return c;
}
ControlTemplate Check(int id, std::string text) { return Make(ControlKind::Check, id, std::move(text)); }
ControlTemplate Radio(int id, std::string text) { return Make(ControlKind::Radio, id, std::move(text)); }
ControlTemplate Button(int id, std::string text) { return Make(ControlKind::Button, id, std::move(text)); }
// Range returns a reference to the temporary from Make; the return value is copied from it before
// the temporary ends.
ControlTemplate Slider(int id, int min, int max) { return Make(ControlKind::Slider, id).Range(min, max); }
ControlTemplate Group(std::string text, std::vector<ControlTemplate> children) {
  return Group(IDC_STATIC, std::move(text), std::move(children));
}
ControlTemplate Group(int id, std::string text, std::vector<ControlTemplate> children) {
  ControlTemplate c = Make(ControlKind::Group, id, std::move(text));
  c.children = std::move(children);
  return c;
}
ControlTemplate List(int id, std::vector<std::string> headings) {
  ControlTemplate c = Make(ControlKind::List, id);
  c.items = std::move(headings);
  return c;
}
ControlTemplate Tab(int id, std::vector<std::string> titles) {
  ControlTemplate c = Make(ControlKind::Tab, id);
  c.items = std::move(titles);
  return c;
}
ControlTemplate Progress(int id, int min, int max) { return Make(ControlKind::Progress, id).Range(min, max); }
ControlTemplate IpAddress(int id) { return Make(ControlKind::IpAddress, id); }
ControlTemplate TimePicker(int id, std::string format) {
  return Make(ControlKind::TimePicker, id).Format(std::move(format));
}
ControlTemplate Icon(int id, int icon) { return Make(ControlKind::Icon, id).IconId(icon); }
ControlTemplate Icon(int id, int icon, int width_px, int height_px) {
  ControlTemplate c = Icon(id, icon);
  c.pixel_width = width_px;
  c.pixel_height = height_px;
  return c;
}
ControlTemplate Canvas(int id, int width_px, int height_px) {
  // A canvas stays a Static and differs by OwnerDraw, so code that switches on the kind has to
  // test the flag too.
  ControlTemplate c = Make(ControlKind::Static, id).Flags(style::OwnerDraw);
  c.pixel_width = width_px;
  c.pixel_height = height_px;
  return c;
}
ControlTemplate Tree(int id) { return Make(ControlKind::Tree, id); }
ControlTemplate WebView(int id) { return Make(ControlKind::WebView, id); }
ControlTemplate ScrollBar(int id, bool vertical) {
  ControlTemplate c = Make(ControlKind::ScrollBar, id);
  if (vertical) c.Flags(style::Vertical);
  return c;
}
ControlTemplate Row(std::vector<ControlTemplate> children) { return Container(ControlKind::Row, std::move(children)); }
ControlTemplate Column(std::vector<ControlTemplate> children) {
  return Container(ControlKind::Column, std::move(children));
}
ControlTemplate Columns(std::vector<ControlTemplate> children) {
  return Container(ControlKind::Columns, std::move(children));
}
ControlTemplate Stretch() { return Make(ControlKind::Stretch, IDC_STATIC); }

}  // namespace tpl

namespace {

// Group is absent because it has a window and may have an id.
bool IsLayoutOnly(ControlKind k) {
  return k == ControlKind::Row || k == ControlKind::Column || k == ControlKind::Columns || k == ControlKind::Stretch;
}

// Walks depth first and puts a control before its children: a Group with id 7 around a Row of a
// label without id and Edit 1040 yields 7, then 1040. Duplicate ids are kept.
void Collect(const std::vector<ControlTemplate>& list, std::vector<const ControlTemplate*>& out) {
  for (const ControlTemplate& c : list) {
    if (!IsLayoutOnly(c.kind) && c.id != IDC_STATIC) out.push_back(&c);
    // Runs for skipped items too, since a row or a box without an id can hold controls that have
    // one.
    Collect(c.children, out);
  }
}

}  // namespace

std::vector<const ControlTemplate*> ControlsOf(const DialogTemplate& dialog) {
  std::vector<const ControlTemplate*> out;
  Collect(dialog.controls, out);
  return out;
}

}  // namespace platform
