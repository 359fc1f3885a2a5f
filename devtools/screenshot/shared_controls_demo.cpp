/*
 * Fills the shared controls dialog with sample content, so that a picture of it shows the controls
 * in use. Three helpers build small drawings from plain shapes, and FillSharedControlsDemo assigns
 * them along with check states, fonts, times, list rows and a tree. The dialog has to be created
 * first, because everything is addressed through its handle and control ids.
 */
#include "devtools/screenshot/shared_controls_demo.h"

#include "platform/platform.h"

namespace resources {

using namespace platform;

namespace {

Drawing Lamp(COLORREF color, bool crossed) {
  Drawing d;
  d.Ellipse({0, 0, 20, 20}, color, RGB(0, 0, 0));
  if (crossed) d.Line({3, 3}, {17, 17}, RGB(255, 0, 0)).Line({3, 16}, {16, 3}, RGB(255, 0, 0));
  return d;
}

Drawing LevelBar(int value, int channel) {
  // For 0 to 255 the sum stays within 127 to 254, so even a low value gives a visible colour: 200
  // gives 227 and 40 gives 147.
  const unsigned intensity = static_cast<unsigned>((value / 2 + 127) % 256);
  const COLORREF fill = channel == 0   ? RGB(intensity, 0, 0)
                        : channel == 1 ? RGB(0, intensity, 0)
                                       : RGB(0, 0, intensity);
  Drawing d;
  // The bar is laid over a grey ground 45 wide. Integer division rounds down: 200 gives 45 * 200 /
  // 255 = 35, 40 gives 7.
  d.FillRect({0, 0, 45, 12}, 0x969696).FillRect({0, 0, 45 * (2 * (value / 2)) / 255, 12}, fill);
  return d;
}

Drawing Gauge(int filled, COLORREF color) {
  Drawing d;
  for (int segment = 0; segment < 4; ++segment) {
    // r is the right edge of a 14 wide segment: 12 of colour, then a gap of 2 in the dialog's face
    // colour. Segment 1 fills 14 to 26 and leaves 26 to 28 as the gap.
    const int r = 14 * (segment + 1);
    d.FillRect({r - 14, 0, r - 2, 11}, segment < filled ? color : 0x969696);
    d.FillRect({r - 2, 0, r, 11}, GetSysColor(COLOR_BTNFACE));
  }
  return d;
}

}  // namespace

void FillSharedControlsDemo(HWND h) {
  CheckDlgButton(h, 1057, BST_CHECKED);
  CheckDlgButton(h, 1063, BST_INDETERMINATE);
  CheckDlgButton(h, 1060, BST_CHECKED);
  CheckDlgButton(h, 1061, BST_INDETERMINATE);
  CheckDlgButton(h, 1027, BST_CHECKED);
  CheckDlgButton(h, 1030, BST_CHECKED);

  SetDlgItemFont(h, 1072, "MS Sans Serif", 14, true, false);
  SetDlgItemFont(h, 1232, "Tahoma", 13, false, true);

  SetDlgItemText(h, 1020, "relay.example.com");  // held, the fields stay blank
  IpSetAddress(h, 1026, MAKEIPADDRESS(192, 168, 0, 10));

  SYSTEMTIME t;
  t.wHour = 10;
  t.wMinute = 30;
  t.wSecond = 15;
  DateTimeSetTime(h, 1302, t);
  DateTimeSetTime(h, 1303, t);
  DateTimeSetTime(h, 1169, t);

  SetDlgItemDrawing(h, 1087, Lamp(RGB(0, 255, 0), false));
  SetDlgItemDrawing(h, 1086, Lamp(0xDCDCDC, true));
  SetDlgItemDrawing(h, 1088, LevelBar(200, 0));
  SetDlgItemDrawing(h, 1089, LevelBar(120, 1));
  SetDlgItemDrawing(h, 1090, LevelBar(40, 2));
  SetDlgItemDrawing(h, 1091, Gauge(2, RGB(255, 191, 0)));
  SetDlgItemTextColor(h, 1038, RGB(255, 191, 0));

  ListInsertRow(h, 1156, 0, {"1", "10:30:15", "55.75580", "37.61730"});
  ListInsertRow(h, 1156, 1, {"2", "10:30:45", "55.75610", "37.61790"});
  ListInsertRow(h, 1156, 2, {"3", "10:31:15", "55.75660", "37.61850"});
  // Rows count from 0, so this selects the one numbered "2".
  ListSetSelectedItem(h, 1156, 1);

  const HTREEITEM month = TreeInsertItem(h, 1337, TVI_ROOT, "Март", kIconFolder);
  const HTREEITEM day = TreeInsertItem(h, 1337, month, "14", kIconFolder);
  TreeInsertItem(h, 1337, day, "09:15:00", kIconPicture);
  TreeInsertItem(h, 1337, day, "09:15:12", kIconPicture);
  // Opened after the children are in, since an item without children has nothing to expand.
  TreeExpand(h, 1337, month, true);
  TreeExpand(h, 1337, day, true);
}

}  // namespace resources
