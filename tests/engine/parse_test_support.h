// A link context with one answer packet waiting, for the answer parsing tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_order.h"
#include "engine/context.h"
#include "engine/init_context.h"
#include "engine/parse_cmd.h"
#include "wire_bytes.h"

namespace qv::parse_test {

using wire_test::Wire;

struct ParseFixture : ::testing::Test {
  std::unique_ptr<QVDRV_Context_t> ctx = [] {
    auto c = std::make_unique<QVDRV_Context_t>();
    InitContext(*c, nullptr, nullptr);
    return c;
  }();
  QVDRV_Device_t& device = ctx->Device;
  QVDRV_HwInfo_t& hw = ctx->Device.HwInfo;
  std::string log;

  void Model(uint8_t devType, uint32_t fw) {
    ctx->DevType = devType;
    hw.FwVersion = fw;
    hw.FwMajor = uint8_t(fw / 100);
    hw.FwMinor = uint8_t(fw % 100);
  }
  // Appends one answer packet of these bytes.
  void Hold(const std::vector<uint8_t>& items) {
    QVDRV_AnswerBuf_t& a = ctx->Answer;
    PutBe16(a.Packets + a.Held, uint32_t(items.size()));
    std::memcpy(a.Packets + a.Held + 2, items.data(), items.size());
    a.Held = uint16_t(a.Held + 2 + items.size());
  }
  void Hold(const Wire& w) { Hold(w.bytes); }
  // Parses one packet, with the engine's log caught.
  void Parse() {
    testing::internal::CaptureStdout();
    Parse_Cmd(*ctx);
    log = testing::internal::GetCapturedStdout();
  }
  void Parse(const Wire& w) {
    Hold(w);
    Parse();
  }
};

}  // namespace qv::parse_test
