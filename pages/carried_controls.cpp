/*
 * Tells by trial marks which controls of a page can reach the controller. Each FieldMark fills its
 * field in a zeroed profile, and ApplyCarried compares that with the carried bits. Packed records
 * are marked through their ToProfile converters, so the mark lands where the record stores the
 * field.
 */
#include "pages/carried_controls.h"

#include "pages/report_boxes.h"
#include "platform/appearance.h"
#include "resources/st_pages_dialogs.h"

namespace qv {

FieldMark FlagField(void (*set)(QVDRV_Flags_t&)) {
  return [set](QVDRV_Profile_t& profile) {
    QVDRV_Flags_t flags{};
    set(flags);
    FlagsToProfile(flags, profile);
  };
}

FieldMark InputCfgField(void (*set)(QVDRV_InputCfg_t&)) {
  return [set](QVDRV_Profile_t& profile) {
    QVDRV_InputCfg_t cfg{};
    set(cfg);
    InputCfgToProfile(cfg, profile);
  };
}

FieldMark RptField(int byte, int bit) {
  return [byte, bit](QVDRV_Profile_t& profile) {
    QVDRV_RptFields_t rpt{};
    SetRptFieldBit(rpt, byte, bit, true);
    RptFieldsToProfile(rpt, profile);
  };
}

FieldMark ProfileBytes(size_t offset, size_t width) {
  return [offset, width](QVDRV_Profile_t& profile) {
    auto* bytes = reinterpret_cast<uint8_t*>(&profile);
    // Every bit is set, so a match does not depend on which bits of the field are carried.
    for (size_t i = 0; i < width; ++i) bytes[offset + i] = 0xFF;
  };
}

FieldMark Either(std::initializer_list<FieldMark> marks) {
  // The closure keeps copies, as the initializer list's array dies with the call.
  return [list = std::vector<FieldMark>(marks)](QVDRV_Profile_t& profile) {
    for (const FieldMark& mark : list) mark(profile);
  };
}

void AddControls(CarriedControls& controls, std::initializer_list<int> ids, const FieldMark& mark) {
  for (int id : ids) controls.push_back({id, mark});
}

void ApplyCarried(HWND page, const CarriedControls& controls, const QVDRV_CarriedBits_t* carried) {
  for (const CarriedControl& c : controls) {
    // Fresh for each control, or earlier marks would count for it.
    QVDRV_Profile_t marked{};
    c.mark(marked);
    if (!carried || CarriesAnyOf(*carried, marked))
      platform::ReleaseDlgItem(page, c.id);
    else
      platform::HoldDlgItemDisabled(page, c.id, resources::kNotKeptByControllerTip);
  }
}

}  // namespace qv
