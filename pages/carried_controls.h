// What each value control of a page writes, so that a control whose field
// the controller's wire layout does not carry is held disabled: its edit
// could never reach the controller.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/profile.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_rpt_fields.h"
#include "pages/page_types.h"

namespace qv {

// Puts a value into the field a control writes, in a profile of zero bytes.
using FieldMark = std::function<void(QVDRV_Profile_t&)>;

struct CarriedControl {
  int id;
  FieldMark mark;
};
using CarriedControls = std::vector<CarriedControl>;

// Marks of a field of a packed record, or of profile bytes.
FieldMark FlagField(void (*set)(QVDRV_Flags_t&));
FieldMark InputCfgField(void (*set)(QVDRV_InputCfg_t&));
FieldMark RptField(int byte, int bit);
FieldMark ProfileBytes(size_t offset, size_t width);
// The mark of a field by name: of QVDRV_Profile_t, of the flag record, of
// the input record.
#define QV_PROFILE_FIELD(name) \
  ::qv::ProfileBytes(offsetof(::qv::QVDRV_Profile_t, name), sizeof(::qv::QVDRV_Profile_t::name))
#define QV_FLAG_FIELD(name) ::qv::FlagField([](::qv::QVDRV_Flags_t& f) { f.name = 1; })
#define QV_INPUT_FIELD(name) ::qv::InputCfgField([](::qv::QVDRV_InputCfg_t& c) { c.name = 1; })
// Several marks of one control.
FieldMark Either(std::initializer_list<FieldMark> marks);

// Each of ids with the same mark.
void AddControls(CarriedControls& controls, std::initializer_list<int> ids, const FieldMark& mark);

// Holds disabled, with the tooltip that says why, every control of the list
// whose field carried lacks, and releases the others; null carried (no
// controller known) releases them all.
void ApplyCarried(HWND page, const CarriedControls& controls, const QVDRV_CarriedBits_t* carried);

}  // namespace qv
