// A peripheral page of bold value fields: emptied when the controller is
// gone, hidden with their labels.
#pragma once
#include <cstddef>

#include "diagnostics/diagnostics_page.h"

namespace qv {

class CValueFieldsPage : public CDiagnosticsPage {
 public:
  void ShowNoConnection() override;
  void HideFields(bool hide) override;

 protected:
  // count values and, where the page has them, as many labels.
  CValueFieldsPage(int dialogId, const int* values, size_t count, const int* labels = nullptr);
  template <size_t N>
  CValueFieldsPage(int dialogId, const int (&values)[N], const int (&labels)[N])
      : CValueFieldsPage(dialogId, values, N, labels) {}
  template <size_t N>
  CValueFieldsPage(int dialogId, const int (&values)[N]) : CValueFieldsPage(dialogId, values, N) {}

  platform::BOOL OnInitDialog() override;

 private:
  const int* values_;
  size_t count_;
  const int* labels_;
};

}  // namespace qv
