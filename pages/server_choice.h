// The server-kind combos of the server pages: item 0 the maker's system,
// item 1 any server, item 2 + i provider i of the page's list.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_types.h"
#include "pages/provider_file.h"
#include "pages/provider_list.h"

namespace qv {

inline constexpr char kDrovikServerItem[] = "Система \"Drovik\"";
inline constexpr char kOtherServerItem[] = "Произвольный сервер \"Gurtam\"";
inline constexpr int kFirstProviderItem = 2;

// Appends the providers' names (shown in UTF-8) in list order,
// after the items each combo holds; they are left without a selection.
void AddProviderItems(HWND dialog, std::initializer_list<int> comboIds, const ProviderList& list);

// The provider behind a combo index; nullptr for 0, 1 and indexes past the list.
const ProviderInfo* ProviderOfItem(const std::vector<ProviderInfo>& list, int index);

// The combo index of a stored server: 0 for protocol 0; else 2 + the first
// provider whose address equals address byte for byte and whose port equals
// port; else 1.
int ServerKindItem(const std::vector<ProviderInfo>& list, int protocol, std::string_view address, int port);

// "a.b.c.d" of an address whose first octet is the top byte.
std::string DottedAddress(uint32_t address);

// Four numbers 0..255 with dots between them: what an IP address control holds.
bool IsDottedAddress(std::string_view text);

// The provider's port fits a 16-bit port field.
inline bool ProviderPortFits(const ProviderInfo& p) { return p.port >= 0 && p.port <= 0xFFFF; }

}  // namespace qv
