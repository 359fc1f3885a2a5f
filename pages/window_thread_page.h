// A page whose whole load runs in one trip to the window thread, not one per
// control (loads may come from another thread).
#pragma once
#include "pages/page.h"

namespace qv {

class CWindowThreadPage : public CQvPage {
 public:
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;

 protected:
  using CQvPage::CQvPage;

  virtual bool LoadOnWindowThread(const QVDRV_Profile_t& profile) = 0;
};

}  // namespace qv
