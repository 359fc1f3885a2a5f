/*
 * Base for pages that only show values: subclasses supply the control ids and ShowStatus, while
 * fonts, clearing and hiding loop over those ids here.
 */
#include "diagnostics/value_fields_page.h"

namespace qv {

// values must hold count ids, and labels, when given, as many.
CValueFieldsPage::CValueFieldsPage(int dialogId, const int* values, size_t count, const int* labels)
    : CDiagnosticsPage(dialogId), values_(values), count_(count), labels_(labels) {}

platform::BOOL CValueFieldsPage::OnInitDialog() {
  for (size_t i = 0; i < count_; ++i) SetValueFont({values_[i]});
  return platform::TRUE;
}

void CValueFieldsPage::ShowNoConnection() {
  std::vector<Field> fields;
  for (size_t i = 0; i < count_; ++i) fields.push_back({values_[i], ""});
  Apply(fields);
}

void CValueFieldsPage::HideFields(bool hide) {
  // Without labels only the values are shown or hidden.
  if (labels_)
    ShowControls({labels_, values_}, count_, !hide);
  else
    ShowControls({values_}, count_, !hide);
}

}  // namespace qv
