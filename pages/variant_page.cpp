/*
 * Records both flags, without short-circuiting past the second, then reports a change once.
 */
#include "pages/variant_page.h"

namespace qv {

void CVariantPage::SetModelOptions(int a, int b) {
  const bool changedA = Remember(variantFlagA_, a);
  const bool changedB = Remember(variantFlagB_, b);
  if (changedA || changedB) VariantChanged(changedA, changedB);
}

}  // namespace qv
