// Builds the widgets of a dialog template and lays them out.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <memory>

#include "platform/control_widgets.h"
#include "platform/dialog_widget.h"
#include "platform/icons.h"
#include "platform/list_model.h"
#include "platform/radio_groups.h"
#include "platform/web_view_host.h"
#include "platform/window_registry.h"

namespace platform::detail {
namespace {

// One Context travels by reference through the whole recursion, so radio grouping and the default
// button follow template order across nested rows, columns and boxes.
struct Context {
  HWND dialog;
  DialogUnits units;  // every control has the dialog's font when built
  std::shared_ptr<std::vector<RadioWidget*>> radios;
  // Set by BuildControl once a control is made. A Stretch or a nested layout leaves it alone, so
  // radios in successive rows stay one group unless another control or style::GroupStart separates
  // them.
  bool last_was_radio = false;
  int default_id = 0;
};

// How an item takes free room: in width, in height.
struct Growth {
  bool wide = false;
  bool tall = false;
  Growth& operator|=(const Growth& o) {
    wide |= o.wide;
    tall |= o.tall;
    return *this;
  }
};

// One laid-out item: a widget or a nested layout.
struct Built {
  // At most one of widget and layout is set. Both stay null for an item that no layout should
  // place, and callers test each before using it.
  QWidget* widget = nullptr;
  QLayout* layout = nullptr;
  Growth grows;
  bool block = false;  // a group or a column: rows of its own
};

// Where a block that does not grow in height sits in a taller place: at the
// top, as high as its rows; a line of controls fills its place.
Qt::Alignment AlignmentIn(const Built& b) { return b.block && !b.grows.tall ? Qt::AlignTop : Qt::Alignment(); }

// Lists, trees, tabs, web views and multi-line edits take free room both ways;
// any other control with style::Expand takes it in width only (it is one line
// high), but for a drawing surface.
Growth GrowthByKind(const ControlTemplate& c) {
  switch (c.kind) {
    case ControlKind::List:
    case ControlKind::Tree:
    case ControlKind::WebView:
    case ControlKind::Tab: return {true, true};
    case ControlKind::Edit:
      if (c.flags & style::Multiline) return {true, true};
      break;
    case ControlKind::Static:
      if ((c.flags & style::OwnerDraw) && (c.flags & style::Expand)) return {true, true};
      break;
    default: break;
  }
  return {(c.flags & style::Expand) != 0, false};
}

bool HasStretch(const ControlTemplate& row) {
  for (const ControlTemplate& c : row.children) {
    if (c.kind == ControlKind::Stretch) return true;
  }
  return false;
}

Qt::Alignment AlignmentOf(uint32_t flags) {
  if (flags & style::AlignRight) return Qt::AlignRight | Qt::AlignVCenter;
  if (flags & style::AlignCenter) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A width or height of 0 keeps the natural size. Otherwise the size is a minimum in a direction
// that grows and fixed in one that does not: with an average character width of 6, a width of 50
// becomes 50 * 6 / 4 = 75 pixels.
void ApplySize(QWidget* w, const ControlTemplate& c, Growth grows, const DialogUnits& units) {
  // The width goes to the widget itself instead of Qt's size limits, and the early return skips
  // the size policies below. On a control that is not a StaticWidget the flag has no effect.
  if (auto* s = dynamic_cast<StaticWidget*>(w); s && (c.flags & style::FixedWidth)) {
    s->fixed_room = units.X(c.width);
    if (c.height > 0) w->setFixedHeight(units.Y(c.height));
    return;
  }
  if (c.width > 0) {
    int px = units.X(c.width);
    grows.wide ? w->setMinimumWidth(px) : w->setFixedWidth(px);
  }
  if (c.height > 0) {
    int px = units.Y(c.height);
    grows.tall ? w->setMinimumHeight(px) : w->setFixedHeight(px);
  }
  if (grows.wide) w->setSizePolicy(QSizePolicy::Expanding, w->sizePolicy().verticalPolicy());
  if (grows.tall) w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

Built Build(const ControlTemplate& c, QWidget* parent, Context& ctx);
Growth LayoutItems(const std::vector<ControlTemplate>& items, QGridLayout* grid, QWidget* parent, Context& ctx,
                   bool hug_left);

QWidget* CreateEdit(const ControlTemplate& c, QWidget* parent) {
  if (c.flags & style::Multiline) {
    auto* e = new MultiEditWidget(parent);
    Quiet q(e->quiet);
    e->setPlainText(QString::fromStdString(c.text));
    e->setReadOnly(c.flags & style::ReadOnly);
    e->limit = c.limit;
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    return e;
  }
  auto* e = new EditWidget(parent);
  if (!c.text.empty()) {
    Quiet q(e->quiet);
    e->setText(QString::fromStdString(c.text));
  }
  e->setReadOnly(c.flags & style::ReadOnly);
  if (c.flags & style::Password) e->setEchoMode(QLineEdit::Password);
  e->setAlignment(AlignmentOf(c.flags));
  QString allowed = QString::fromStdString(c.allowed);
  // An explicit list of allowed characters outranks Number: Number with "0123456789." also accepts
  // a dot, while Number alone falls back to the ten digits.
  if ((c.flags & style::Number) && allowed.isEmpty()) allowed = QStringLiteral("0123456789");
  e->SetTypingRules(c.limit, allowed);
  return e;
}

// Makes the widget and applies what depends on its kind; size, visibility, enabling and
// registration follow in BuildControl. Reads ctx.last_was_radio as the previous control left it.
// Kinds without a case here give null.
QWidget* CreateControl(const ControlTemplate& c, QWidget* parent, Context& ctx) {
  const QString text = QString::fromStdString(c.text);
  switch (c.kind) {
    case ControlKind::Static: {
      if (c.flags & style::OwnerDraw) {
        auto* canvas = new CanvasWidget(parent);
        canvas->setMinimumSize(16, 16);
        if (c.pixel_width > 0 && c.pixel_height > 0) canvas->setFixedSize(c.pixel_width, c.pixel_height);
        if (c.flags & style::Sunken) canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return canvas;
      }
      auto* s = (c.flags & style::PathEllipsis) ? new ElidedStaticWidget(parent) : new StaticWidget(parent);
      s->setText(text);
      s->setAlignment(AlignmentOf(c.flags));
      s->setWordWrap((c.flags & style::Multiline) && !(c.flags & style::PathEllipsis));
      if (c.flags & style::Sunken) s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return s;
    }
    case ControlKind::Edit: return CreateEdit(c, parent);
    case ControlKind::Combo: {
      auto* combo = new ComboWidget(parent);
      Quiet q(combo->quiet);
      combo->setEditable(c.flags & style::Editable);
      QStringList items;
      for (const std::string& item : c.items) items.append(QString::fromStdString(item));
      combo->AppendItems(items);  // wide enough for its items (ComboWidget::sizeHint)
      return combo;
    }
    case ControlKind::Check: {
      auto* b = new CheckWidget(parent);
      b->setText(text);
      b->manual = c.flags & style::Manual;
      b->three_state = c.flags & style::ThreeState;
      b->setTristate(b->three_state);
      return b;
    }
    case ControlKind::Radio: {
      auto* b = new RadioWidget(parent);
      b->setText(text);
      // A new group starts at the first radio, after a control of another kind, or at GroupStart.
      // Radio A, Radio B, an edit, then Radio C gives the groups {A, B} and {C}.
      if (!ctx.last_was_radio || (c.flags & style::GroupStart) || !ctx.radios) {
        ctx.radios = std::make_shared<std::vector<RadioWidget*>>();
      }
      ctx.radios->push_back(b);
      b->group = ctx.radios;
      return b;
    }
    case ControlKind::Button: {
      auto* b = new ButtonWidget(parent);
      b->setText(text);
      if (c.icon) b->setIcon(LoadIcon(c.icon));
      if (c.flags & style::DefaultButton) {
        b->setDefault(true);
        ctx.default_id = c.id;
      }
      return b;
    }
    case ControlKind::Slider: {
      auto* s = new SliderWidget(c.flags & style::Vertical ? Qt::Vertical : Qt::Horizontal, parent);
      s->setRange(c.min, c.max);
      return s;
    }
    case ControlKind::List: {
      auto* l = new ListWidget(parent);
      l->setShowGrid(c.flags & style::GridLines);
      if (c.flags & style::SingleSelection) l->setSelectionMode(QAbstractItemView::SingleSelection);
      for (const std::string& heading : c.items) {
        l->Rows()->InsertColumn(-1, QString::fromStdString(heading), Qt::AlignLeft | Qt::AlignVCenter);
      }
      return l;
    }
    case ControlKind::Tab: {
      auto* t = new TabWidget(parent);
      Quiet q(t->quiet);
      for (const std::string& title : c.items) {
        t->bar()->addTab(QString::fromStdString(title));
        t->data.push_back(0);
      }
      return t;
    }
    case ControlKind::Progress: {
      auto* p = new ProgressWidget(parent);
      p->setRange(c.min, c.max);
      if (c.flags & style::Vertical) p->setOrientation(Qt::Vertical);
      return p;
    }
    case ControlKind::IpAddress: return new IpAddressWidget(parent);
    case ControlKind::TimePicker: {
      auto* t = new TimePickerWidget(parent);
      Quiet q(t->quiet);
      t->setDisplayFormat(QString::fromStdString(c.format.empty() ? "HH:mm:ss" : c.format));
      t->setTime(QTime(0, 0));
      if (c.flags & style::AlignRight) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return t;
    }
    case ControlKind::Icon: {
      auto* i = new IconWidget(parent);
      i->SetIcon(c.icon);
      i->setMinimumSize(32, 32);
      if (c.pixel_width > 0 && c.pixel_height > 0) i->SetIconSize(c.pixel_width, c.pixel_height);
      return i;
    }
    case ControlKind::ScrollBar: {
      auto* bar = new ScrollBarWidget(c.flags & style::Vertical ? Qt::Vertical : Qt::Horizontal, parent);
      bar->setRange(0, 0);
      // No layout will size the bar, because BuildControl keeps it out of them, so it takes its
      // preferred size here.
      bar->resize(bar->sizeHint());
      return bar;
    }
    case ControlKind::Tree: {
      auto* t = new TreeWidget(parent);
      if (c.flags & style::SingleSelection) t->setSelectionMode(QAbstractItemView::SingleSelection);
      return t;
    }
    case ControlKind::WebView: {
      auto* host = new WebViewHostWidget(parent);
      host->setMinimumSize(64, 64);
      return host;
    }
    default: return nullptr;
  }
}

// A control widget, registered under the dialog.
Built BuildControl(const ControlTemplate& c, QWidget* parent, Context& ctx) {
  Built b;
  QWidget* w = nullptr;
  if (c.kind == ControlKind::Group) {
    auto* group = new QGroupBox(QString::fromStdString(c.text), parent);
    // A box bounds its radios on both sides: the reset here parts them from a radio just before
    // the box, the one after LayoutItems from a radio just after it.
    ctx.last_was_radio = false;
    auto* grid = new QGridLayout(group);
    // The children are built before the box is registered, and they get it as Qt parent while
    // their window parent stays ctx.dialog.
    b.grows = LayoutItems(c.children, grid, group, ctx, false);
    ctx.last_was_radio = false;
    if (b.grows.tall) group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    b.block = true;
    w = group;
  } else {
    w = CreateControl(c, parent, ctx);
    // Must follow CreateControl, which needs the value left by the previous control.
    ctx.last_was_radio = c.kind == ControlKind::Radio;
    b.grows = GrowthByKind(c);
  }
  if (!w) return b;
  // A group passes no growth, so a size in its template is fixed, and the policy set above from
  // its rows stays as it is.
  ApplySize(w, c, c.kind == ControlKind::Group ? Growth{} : b.grows, ctx.units);
  if (c.flags & style::Hidden) w->setHidden(true);
  if (c.flags & style::Disabled) w->setEnabled(false);
  if (c.flags & style::Notify) new ClickNotifier(w);
  // Controls with IDC_STATIC are registered too but not added under an id, since many may share
  // that value.
  HWND h = RegisterWindow(nullptr, w, ctx.dialog, c.id);
  if (c.id != IDC_STATIC) AddControl(ctx.dialog, h, c.id);
  if (c.kind == ControlKind::ScrollBar) return {};  // placed by the dialog's code
  b.widget = w;
  return b;
}

// Serves rows that LayoutItems does not spread over its grid: those with a stretch and those
// nested in a row or in Columns. Their cells do not line up with the rows around them.
Built BuildRow(const ControlTemplate& row, QWidget* parent, Context& ctx) {
  Built b;
  auto* h = new QHBoxLayout;
  for (const ControlTemplate& c : row.children) {
    if (c.kind == ControlKind::Stretch) {
      h->addStretch(1);
      continue;
    }
    Built item = Build(c, parent, ctx);
    // A wide item gets the same factor as a Stretch, so the two compete equally for free width;
    // the others keep factor 0.
    if (item.widget) h->addWidget(item.widget, item.grows.wide ? 1 : 0, AlignmentIn(item));
    if (item.layout) {
      item.layout->setAlignment(AlignmentIn(item));
      h->addLayout(item.layout, item.grows.wide ? 1 : 0);
    }
    // A Stretch adds nothing here: a row of a stretch and two plain buttons counts as not growing.
    b.grows |= item.grows;
  }
  b.layout = h;
  return b;
}

Built Build(const ControlTemplate& c, QWidget* parent, Context& ctx) {
  switch (c.kind) {
    case ControlKind::Row: return BuildRow(c, parent, ctx);
    case ControlKind::Column: {
      Built b;
      auto* grid = new QGridLayout;
      grid->setContentsMargins(0, 0, 0, 0);
      b.grows = LayoutItems(c.children, grid, parent, ctx, false);
      b.layout = grid;
      b.block = true;
      return b;
    }
    case ControlKind::Columns: {
      Built b;
      auto* h = new QHBoxLayout;
      for (const ControlTemplate& child : c.children) {
        if (child.kind == ControlKind::Stretch) {
          h->addStretch(1);
          continue;
        }
        Built item = Build(child, parent, ctx);
        // Columns share the width by an equal factor of 1, whether or not their content grows,
        // unlike the cells of a row. What does not grow in height sits at the top, even a single
        // control.
        if (item.widget) h->addWidget(item.widget, 1, item.grows.tall ? Qt::Alignment() : Qt::AlignTop);
        if (item.layout) {
          if (!item.grows.tall) item.layout->setAlignment(Qt::AlignTop);
          h->addLayout(item.layout, 1);
        }
        b.grows |= item.grows;
      }
      b.layout = h;
      b.block = true;
      return b;
    }
    case ControlKind::Stretch: return {};
    default: return BuildControl(c, parent, ctx);
  }
}

// A group keeps the height of its rows, whatever stands beside it.
void Place(QGridLayout* grid, const Built& b, int row, int column, int span) {
  if (b.widget) grid->addWidget(b.widget, row, column, 1, span, AlignmentIn(b));
  if (b.layout) {
    b.layout->setAlignment(AlignmentIn(b));
    grid->addLayout(b.layout, row, column, 1, span);
  }
}

// Items one under the other; rows without a stretch share the grid's columns,
// the last cell of a row takes the columns left. Returns how it grows.
Growth LayoutItems(const std::vector<ControlTemplate>& items, QGridLayout* grid, QWidget* parent, Context& ctx,
                   bool hug_left) {
  // The widest row without a stretch sets the number of shared columns; at least one is needed for
  // items that span the grid.
  int columns = 1;
  for (const ControlTemplate& c : items) {
    if (c.kind == ControlKind::Row && !HasStretch(c)) columns = std::max(columns, static_cast<int>(c.children.size()));
  }
  Growth grows;
  int row = 0;
  for (const ControlTemplate& c : items) {
    Growth row_grows;
    if (c.kind == ControlKind::Stretch) {
      // A stretch between items becomes an empty row that takes free height. It also makes the
      // whole box count as tall, which drops the filler row at the end.
      row_grows.tall = true;
    } else if (c.kind == ControlKind::Row && !HasStretch(c)) {
      for (size_t i = 0; i < c.children.size(); ++i) {
        Built b = Build(c.children[i], parent, ctx);
        const int column = static_cast<int>(i);
        // With columns at 3, a row of label and edit puts the label in column 0 with span 1 and
        // the edit in column 1 with span 3 - 1 = 2. A row of one item spans all 3.
        const int span = i + 1 == c.children.size() ? columns - column : 1;
        Place(grid, b, row, column, span);
        row_grows |= b.grows;
      }
    } else {
      Built b = Build(c, parent, ctx);
      Place(grid, b, row, 0, columns);
      row_grows = b.grows;
    }
    // Only a row that grows in height takes free height.
    if (row_grows.tall) grid->setRowStretch(row, 1);
    grows |= row_grows;
    ++row;
  }
  if (!grows.tall) grid->setRowStretch(row, 1);  // keeps the controls at the top
  // columns is one past the last used index, so an empty column takes the spare width and the
  // controls stay left. Only the dialog body asks for this; boxes and columns let their cells
  // spread.
  if (hug_left && !grows.wide) grid->setColumnStretch(columns, 1);
  return grows;
}

}  // namespace

// body needs its final font before this call, because DialogUnits measures it once for the whole
// build.
int BuildControls(const DialogTemplate& tpl, QWidget* body, HWND dialog) {
  Context ctx{dialog, DialogUnits(body), nullptr, false, 0};
  auto* grid = new QGridLayout(body);
  LayoutItems(tpl.controls, grid, body, ctx, true);
  KeepRadioGroupsOneTabStop(body);
  if (tpl.width > 0 || tpl.height > 0) body->setMinimumSize(ctx.units.X(tpl.width), ctx.units.Y(tpl.height));
  return ctx.default_id;
}

}  // namespace platform::detail
