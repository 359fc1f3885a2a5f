// A page that keeps the controller's hardware variant flags a and b and
// follows a change of either.
#pragma once
#include "pages/page_roles.h"
#include "pages/window_thread_page.h"

namespace qv {

class CVariantPage : public CWindowThreadPage, public ModelOptionsRole {
 public:
  void SetModelOptions(int a, int b) override;

 protected:
  using CWindowThreadPage::CWindowThreadPage;

  // After SetModelOptions changed flag a, flag b or both.
  virtual void VariantChanged(bool changedA, bool changedB) = 0;

  int variantFlagA_ = 0;
  int variantFlagB_ = 0;
};

}  // namespace qv
