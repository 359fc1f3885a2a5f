/*
 * Turns combo indexes into provider entries and stored servers back into indexes, and writes and
 * checks dotted IPv4 text. Both lookups count from kFirstProviderItem, so a combo must hold
 * exactly two items before AddProviderItems appends the names, and the list must keep its order
 * afterwards.
 */
#include "pages/server_choice.h"

#include "platform/codepage.h"
#include "platform/combo.h"

namespace qv {

void AddProviderItems(HWND dialog, std::initializer_list<int> comboIds, const ProviderList& list) {
  platform::ComboAppendItems(dialog, comboIds, list.names);
}

const ProviderInfo* ProviderOfItem(const std::vector<ProviderInfo>& list, int index) {
  const int i = index - kFirstProviderItem;
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

int ServerKindItem(const std::vector<ProviderInfo>& list, int protocol, std::string_view address, int port) {
  if (protocol == 0) return 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].address == address && list[i].port == port) return kFirstProviderItem + static_cast<int>(i);
  }
  return 1;
}

std::string DottedAddress(uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool IsDottedAddress(std::string_view text) {
  int fields = 0;
  size_t i = 0;
  while (true) {
    int value = 0, digits = 0;
    // A fourth digit ends the run, which keeps value at 9999 or less however long the text is;
    // "0001" is then refused and "001" passes.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
      value = value * 10 + (text[i] - '0');
      ++digits;
      ++i;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    ++fields;
    if (i == text.size()) return fields == 4;
    // A trailing dot, as in "1.2.3.", passes here and fails on the next pass, which finds no
    // digits.
    if (text[i] != '.' || fields == 4) return false;
    ++i;
  }
}

}  // namespace qv
