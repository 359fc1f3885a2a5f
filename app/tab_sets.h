// The tab set of each model kind, and the order and error bits in which the
// tab host loads and saves the pages. Pages are named by their dialog ids.
#pragma once
#include <string>
#include <vector>

namespace qv {

struct TabEntry {
  std::string title;
  int dialogId;
};

struct SaveEntry {
  int dialogId;
  int errorBit;
};

// Kinds 0 and 3 to 7; empty for any other kind.
bool IsListedModelKind(int kind);
std::vector<TabEntry> TabSetOf(int kind, int variant);
// Every page of every model, in load order.
const std::vector<int>& LoadOrder();
// The pages of one kind in save order with their error bits; empty when unlisted.
std::vector<SaveEntry> SaveOrderOf(int kind);
// Creation order: the six oldest pages, the eighteen newer ones, the states page.
const std::vector<int>& ConstructionOrder();
// Window creation order of the same pages.
const std::vector<int>& WindowCreationOrder();

}  // namespace qv
