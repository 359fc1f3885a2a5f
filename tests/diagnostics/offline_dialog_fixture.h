// A diagnostics dialog made without a manager and fed a controller state
// directly, and the checks of what it shows.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "engine/profile_defaults.h"
#include "gsm_diagnostics_fixture.h"

namespace qv::test {

// A controller that answered with its navigation block and nothing else set.
inline std::unique_ptr<QVDRV_Device_t> AnsweredDevice() {
  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  SetDefaultProfile(device->Profile);
  device->HwInfo.NavFlags = 0x01;
  return device;
}

// The text a control shows (id 0: the title) and, where one is given, its
// colour.
inline void ExpectShows(const ControlReader& read, int id, const char* text, std::optional<platform::COLORREF> colour) {
  EXPECT_EQ(id == 0 ? read.Title() : read.Text(id), text);
  if (colour) {
    EXPECT_EQ(read.Colour(id), *colour);
  }
}

// The dialog (no manager, not extended, model 5, no GPRS stop), created,
// and a reader of its controls.
template <class Dialog>
class OfflineDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    dialog_ = std::make_unique<Dialog>(nullptr, false, 5, false);
    ASSERT_TRUE(dialog_->Create());
    read_.SetDialog(dialog_->GetSafeHwnd());
  }

  std::unique_ptr<Dialog> dialog_;
  ControlReader read_;
};

}  // namespace qv::test
