/*
 * Moves the input and recording settings between the packed profile words and the editable view,
 * in both directions, from a single table of bit links. The shared helpers in profile_bits do the
 * copying, so a change to the table affects reading and writing alike. Profile bits without a link
 * are not part of the exchange.
 */
#include "engine/profile_input_cfg.h"

#include <iterator>

#include "engine/profile_bit_map.h"

namespace qv {
namespace {

using namespace profile_offset;
using profile_bits::BitLink;
using profile_bits::ExtLink;
using profile_bits::Link;

// Arguments are view byte, view bit, bit count, profile word and first bit there; ExtLink adds the
// bit in ExtFlags. Neighbouring fields share a link when they are adjacent on both sides, even
// across view bytes: StIn6Smoothing, at view byte 13 bit 0, lies 10 bits into its link and so
// lands at bit 16 + 10 = 26 of word 252. The positions repeat the field order of QVDRV_InputCfg_t,
// so moving a field there means moving its link here.
constexpr BitLink kInputLinks[] = {
    Link(0, 0, 1, kInputWord236, 19),         // An1Record
    Link(0, 1, 1, kInputWord236, 22),         // An1ByChange
    Link(0, 2, 2, kInputWord236, 26),         // An1Average
    Link(0, 4, 1, kInputWord236, 20),         // An2Record
    Link(0, 5, 1, kInputWord236, 23),         // An2ByChange
    Link(0, 6, 2, kInputWord236, 28),         // An2Average
    Link(1, 0, 1, kInputWord236, 21),         // An3Record
    Link(1, 1, 1, kInputWord236, 24),         // An3ByChange
    Link(1, 2, 2, kInputWord236, 30),         // An3Average
    Link(1, 4, 4, kInputWord236, 0),          // In1Rise, In1Fall, In2Rise, In2Fall
    Link(2, 0, 6, kInputWord236, 4),          // In3Rise .. In5Fall
    ExtLink(2, 6, 1, kInputWord236, 10, 13),  // RecPeriodOn
    ExtLink(2, 7, 1, kInputWord236, 11, 14),  // RecDistanceOn
    ExtLink(3, 0, 1, kInputWord236, 12, 15),  // CourseDeltaOn
    ExtLink(3, 1, 1, kInputWord236, 13, 16),  // SpeedDeltaOn
    Link(3, 2, 1, kInputWord236, 25),         // CounterDeltaOn
    Link(3, 3, 2, kInputWord240, 0),          // In1Period
    Link(3, 5, 2, kInputWord240, 6),          // In1Smoothing
    Link(4, 0, 2, kInputWord240, 2),          // In2Period
    Link(4, 2, 2, kInputWord240, 8),          // In2Smoothing
    Link(4, 4, 2, kInputWord240, 4),          // In3Period
    Link(4, 6, 2, kInputWord240, 10),         // In3Smoothing
    Link(5, 0, 3, kInputWord236, 16),         // In1Counter .. In3Counter
    Link(5, 3, 5, kInputWord248, 0),          // St5
    Link(6, 0, 1, kInputWord248, 5),          // St6b0
    Link(6, 1, 6, kInputWord248, 6),          // StAn1Average .. StAn3Average
    Link(7, 0, 16, kInputWord244, 0),         // StIn1Edges .. StIn8Edges
    Link(9, 0, 5, kInputWord244, 24),         // St9
    Link(9, 5, 2, kInputWord252, 0),          // StIn1Period
    Link(10, 0, 14, kInputWord252, 2),        // StIn2Period .. StIn8Period
    Link(11, 6, 16, kInputWord252, 16),       // StIn1Smoothing .. StIn8Smoothing
    Link(13, 6, 8, kInputWord244, 16),        // StIn1Counter .. StIn8Counter
};

}  // namespace

void ProfileToInputCfg(QVDRV_InputCfg_t& cfg, const QVDRV_Profile_t& profile) {
  // The profile is the source here and the view bytes are the target; the reverse call below swaps
  // these two arguments.
  profile_bits::ProfileToView(kInputLinks, std::size(kInputLinks), profile, profile_bits::ViewBytes(cfg));
}

void InputCfgToProfile(const QVDRV_InputCfg_t& cfg, QVDRV_Profile_t& profile) {
  profile_bits::ViewToProfile(kInputLinks, std::size(kInputLinks), profile_bits::ViewBytes(cfg), profile);
}

}  // namespace qv
