// Dialog templates as data: a dialog's id, caption and controls (id, kind,
// caption, items, range, length limit, allowed characters, flags), laid out
// automatically: groups become boxes, rows put a label, a field and a unit
// side by side, and the rows of one box share their columns.
//
//   using namespace platform::tpl;
//   const DialogTemplate kChangeId = Dialog(174, "", {
//       Row({Static("Введите новый ID:"), Edit(1040).Limit(5).Number()}),
//       Row({Stretch(), Button(IDOK, "Сохранить").Default(), Button(IDCANCEL, "Отмена")}),
//   });
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

enum class ControlKind {
  Static,
  Edit,
  Combo,
  Check,
  Radio,
  Button,
  Slider,
  Group,
  List,
  Tab,
  Progress,
  IpAddress,
  TimePicker,
  Icon,
  Tree,
  // A host for a web view that a library of its own puts in (platform/webview).
  WebView,
  // Placed by code (MoveWindow), not by the layout; reports WM_HSCROLL / WM_VSCROLL.
  ScrollBar,
  // Layout only: no window of their own.
  Row,
  Column,
  Columns,
  Stretch,
};

// ControlTemplate::flags
namespace style {
inline constexpr uint32_t ReadOnly = 1u << 0;       // edit
inline constexpr uint32_t Number = 1u << 1;         // edit: only digits can be typed
inline constexpr uint32_t Password = 1u << 2;       // edit
inline constexpr uint32_t Multiline = 1u << 3;      // edit with scroll bars; static that wraps
inline constexpr uint32_t AlignRight = 1u << 4;     // static, edit, time picker
inline constexpr uint32_t AlignCenter = 1u << 5;    // static, edit
inline constexpr uint32_t DefaultButton = 1u << 6;  // button: Enter presses it
inline constexpr uint32_t GroupStart = 1u << 7;     // radio: starts a new radio group
inline constexpr uint32_t Hidden = 1u << 8;
inline constexpr uint32_t Disabled = 1u << 9;
inline constexpr uint32_t Editable = 1u << 10;         // combo: with an edit field
inline constexpr uint32_t OwnerDraw = 1u << 11;        // static: a drawing surface
inline constexpr uint32_t GridLines = 1u << 12;        // list
inline constexpr uint32_t SingleSelection = 1u << 13;  // list, tree
inline constexpr uint32_t Vertical = 1u << 14;         // slider, progress, scroll bar
inline constexpr uint32_t Sunken = 1u << 15;           // static with a sunken frame
inline constexpr uint32_t Expand = 1u << 16;           // takes the free room of its box
inline constexpr uint32_t Manual = 1u << 17;           // check box: a click only reports; code sets the state
inline constexpr uint32_t ThreeState = 1u << 18;       // check box: also the indeterminate state
inline constexpr uint32_t Notify = 1u << 19;           // static, icon: clicks report STN_CLICKED / STN_DBLCLK
// static: one line that, squeezed below its text's width, shows the text
// elided in the middle; its full text is its tooltip
inline constexpr uint32_t PathEllipsis = 1u << 20;
// static: a value field as wide as its width says, or as its row leaves it;
// the texts code writes into it never widen the window (the width holds them)
inline constexpr uint32_t FixedWidth = 1u << 21;
}  // namespace style

struct ControlTemplate {
  ControlKind kind = ControlKind::Static;
  int id = IDC_STATIC;             // IDC_STATIC: not reachable by id
  std::string text;                // caption or initial text
  std::vector<std::string> items;  // combo items, list column headings, tab titles
  uint32_t flags = 0;
  int min = 0, max = 100;                 // slider and progress range
  int limit = 0;                          // edit: at most this many characters typed (0: any)
  std::string allowed;                    // edit: the characters that can be typed (empty: any)
  std::string format;                     // time picker display format ("HH:mm", "mm:ss", "dd.MM.yyyy")
  int icon = 0;                           // icon id of an icon static or an icon button
  int width = 0, height = 0;              // preferred size in dialog units (0: natural)
  int pixel_width = 0, pixel_height = 0;  // owner-drawn or icon static: its size in pixels (0: free)
  std::vector<ControlTemplate> children;  // group, row, column, columns

  ControlTemplate& Flags(uint32_t f) {
    flags |= f;
    return *this;
  }
  ControlTemplate& ReadOnly() { return Flags(style::ReadOnly); }
  ControlTemplate& Number() { return Flags(style::Number); }
  ControlTemplate& Password() { return Flags(style::Password); }
  ControlTemplate& Multiline() { return Flags(style::Multiline); }
  ControlTemplate& Right() { return Flags(style::AlignRight); }
  ControlTemplate& Center() { return Flags(style::AlignCenter); }
  ControlTemplate& Default() { return Flags(style::DefaultButton); }
  ControlTemplate& GroupStart() { return Flags(style::GroupStart); }
  ControlTemplate& Hidden() { return Flags(style::Hidden); }
  ControlTemplate& Disabled() { return Flags(style::Disabled); }
  ControlTemplate& Expand() { return Flags(style::Expand); }
  ControlTemplate& Manual() { return Flags(style::Manual); }
  ControlTemplate& ThreeState() { return Flags(style::ThreeState); }
  ControlTemplate& Notify() { return Flags(style::Notify); }
  ControlTemplate& PathEllipsis() { return Flags(style::PathEllipsis); }
  ControlTemplate& FixedWidth() { return Flags(style::FixedWidth); }
  ControlTemplate& Limit(int n) {
    limit = n;
    return *this;
  }
  ControlTemplate& Allowed(std::string chars) {
    allowed = std::move(chars);
    return *this;
  }
  ControlTemplate& Range(int lo, int hi) {
    min = lo;
    max = hi;
    return *this;
  }
  ControlTemplate& Items(std::vector<std::string> list) {
    items = std::move(list);
    return *this;
  }
  ControlTemplate& Format(std::string f) {
    format = std::move(f);
    return *this;
  }
  ControlTemplate& IconId(int n) {
    icon = n;
    return *this;
  }
  ControlTemplate& Width(int du) {
    width = du;
    return *this;
  }
  ControlTemplate& Height(int du) {
    height = du;
    return *this;
  }
};

// DialogTemplate::style
namespace dialog_style {
inline constexpr uint32_t Child = 1u << 0;      // a page inside another window
inline constexpr uint32_t Resizable = 1u << 1;  // the user may resize it
inline constexpr uint32_t Hidden = 1u << 2;     // Create leaves the window hidden
// Rows packed as in a dense Win32 dialog: little space between rows and
// columns and inside groups, and a hidden control keeps its room, so that the
// window keeps its size whatever its code shows (dialogs of many fields).
inline constexpr uint32_t Dense = 1u << 3;
}  // namespace dialog_style

struct DialogTemplate {
  int id = 0;
  std::string caption;
  uint32_t style = 0;
  int width = 0, height = 0;  // minimum size in dialog units (0: as the controls need)
  std::vector<ControlTemplate> controls;

  DialogTemplate& Style(uint32_t s) {
    style |= s;
    return *this;
  }
  DialogTemplate& Size(int w, int h) {
    width = w;
    height = h;
    return *this;
  }
};

// A function that gives a template kept for the whole run (a table's), made
// the first time it is asked for.
using TemplateMaker = const DialogTemplate& (*)();

// Builders for templates; use them with `using namespace platform::tpl;`.
namespace tpl {
DialogTemplate Dialog(int id, std::string caption, std::vector<ControlTemplate> controls);
ControlTemplate Static(std::string text);
ControlTemplate Static(int id, std::string text);
ControlTemplate Edit(int id, std::string text = {});
ControlTemplate Combo(int id, std::vector<std::string> items = {});
ControlTemplate Check(int id, std::string text);
ControlTemplate Radio(int id, std::string text);
ControlTemplate Button(int id, std::string text);
ControlTemplate Slider(int id, int min = 0, int max = 100);
ControlTemplate Group(std::string text, std::vector<ControlTemplate> children);
ControlTemplate Group(int id, std::string text, std::vector<ControlTemplate> children);
ControlTemplate List(int id, std::vector<std::string> headings = {});
ControlTemplate Tab(int id, std::vector<std::string> titles = {});
ControlTemplate Progress(int id, int min = 0, int max = 100);
ControlTemplate IpAddress(int id);
ControlTemplate TimePicker(int id, std::string format = "HH:mm:ss");
ControlTemplate Icon(int id, int icon);
// An icon static drawn width_px x height_px (the plain one is 32 x 32).
ControlTemplate Icon(int id, int icon, int width_px, int height_px);
// An owner-drawn static (style::OwnerDraw) of a fixed size in pixels, for a Drawing.
ControlTemplate Canvas(int id, int width_px, int height_px);
ControlTemplate Tree(int id);
// The place of a web view; it takes the free room of its dialog.
ControlTemplate WebView(int id);
ControlTemplate ScrollBar(int id, bool vertical);
ControlTemplate Row(std::vector<ControlTemplate> children);
ControlTemplate Column(std::vector<ControlTemplate> children);
ControlTemplate Columns(std::vector<ControlTemplate> children);
ControlTemplate Stretch();
}  // namespace tpl

// Every control with an id, in template order (layout items left out).
std::vector<const ControlTemplate*> ControlsOf(const DialogTemplate& dialog);

}  // namespace platform
