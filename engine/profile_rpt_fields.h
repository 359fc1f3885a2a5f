// Which fields a track report carries: a set bit leaves the field out.
#pragma once
#include <cstdint>

#include "engine/profile.h"

namespace qv {

struct QVDRV_RptFields_t {
  // byte 0
  uint8_t NoAltitude : 1;
  uint8_t NoCourse : 1;
  uint8_t NoIn1Counter : 1;
  uint8_t NoIn2Counter : 1;
  uint8_t NoIn3Counter : 1;
  uint8_t NoAn3State : 1;
  uint8_t NoState2 : 1;
  uint8_t NoState1 : 1;
  // byte 1
  uint8_t NoLls3 : 1;
  uint8_t NoLls2 : 1;
  uint8_t NoLls1 : 1;
  uint8_t NoRfid : 1;
  uint8_t NoSatellites : 1;
  uint8_t NoCanHours : 1;
  uint8_t NoCanFuelUsed : 1;
  uint8_t NoCanFuelLevel : 1;
  // byte 2
  uint8_t NoCanTemperature : 1;
  uint8_t NoCanMileage : 1;
  uint8_t NoCanState : 1;
  uint8_t NoAxle1 : 1;
  uint8_t NoAxle2 : 1;
  uint8_t NoAxle3 : 1;
  uint8_t NoTemperatures : 1;
  uint8_t NoKeys : 1;
  // byte 3
  uint8_t NoPhotoTime : 1;
  uint8_t : 2;
  uint8_t NoAcceleration : 1;
  uint8_t RptOpt0 : 1;
  uint8_t RptOpt1 : 1;
  uint8_t RptOpt2 : 1;
  uint8_t RptOpt12 : 1;
  // byte 4
  uint8_t RptOpt13 : 1;
  uint8_t RptOpt3 : 1;
  uint8_t RptOpt4 : 1;
  uint8_t RptOpt5 : 1;
  uint8_t RptOpt10 : 1;
  uint8_t RptOpt9 : 1;
  uint8_t RptOpt8 : 1;
  uint8_t RptOpt11 : 1;
  // byte 5
  uint8_t RptOpt14 : 1;
  uint8_t RptOpt15 : 1;
  uint8_t RptOpt16 : 1;
  uint8_t RptOpt17 : 1;
  uint8_t RptOpt18 : 1;
  uint8_t RptOpt19 : 1;
  uint8_t RptOpt20 : 1;
  uint8_t RptOpt2_0 : 1;
  // byte 6
  uint8_t RptOpt2_1 : 1;
  uint8_t RptOpt2_2 : 1;
  uint8_t RptOpt21 : 1;
  uint8_t RptOpt22 : 1;
  uint8_t RptOpt31 : 1;
  uint8_t RptSet7 : 1;
  uint8_t : 2;
};
static_assert(sizeof(QVDRV_RptFields_t) == 7);

// The field-set fields from word, the option fields from RptOptions1 and
// RptOptions2; NoAxle1..3, NoAcceleration and bits of no field are kept.
void MakeRptFields(uint32_t fieldSet, QVDRV_RptFields_t& rpt, const QVDRV_Profile_t& profile);
// MakeRptFields of RptFieldSet, then the four flag-sourced fields.
void ProfileToRptFields(QVDRV_RptFields_t& rpt, const QVDRV_Profile_t& profile);
// Writes the field bits of RptFieldSet, RptOptions1 and RptOptions2; their
// other bits keep their values.
void StoreRptFields(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile);
// StoreRptFields, then RptNoAxle1..3 and RptNoAccel through the flag record.
void RptFieldsToProfile(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile);
// The record of a field-set word alone (for the report decoders): every
// field not sourced from that word is 0.
void RptFieldsFromWord(QVDRV_RptFields_t& rpt, uint32_t fieldSet);

// Size in bytes of one GPRS report for the fields the record keeps.
uint8_t DrovikReportSize(const QVDRV_RptFields_t& rpt, uint8_t devType);
uint8_t WialonReportSize(const QVDRV_RptFields_t& rpt, uint8_t devType);

}  // namespace qv
