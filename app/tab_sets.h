// The tab set of each model kind, and the order and error bits in which the
// tab host loads and saves the pages. Pages are named by their dialog ids.
#pragma once
#include <string>
#include <vector>

#include "engine/model_kind.h"

namespace qv {

struct TabEntry {
  std::string title;
  int dialogId;
};

struct SaveEntry {
  int dialogId;
  int errorBit;
};

// The tabs of a listed kind; empty for any other kind.
std::vector<TabEntry> TabSetOf(ModelKind kind, int variant);
// Every page of every model, in load order.
const std::vector<int>& LoadOrder();
// The pages of one kind in save order with their error bits; empty when unlisted.
std::vector<SaveEntry> SaveOrderOf(ModelKind kind);
// The pages of a kind's tab set, besides its first tab's, that need the most
// room with the usual fonts; empty when unlisted. They are made with the
// first tab's page, so that the window opens as large as the set needs.
std::vector<int> LargestPagesOf(ModelKind kind);
// The voice page whose slider gives the test volume of a kind.
int VoicePageOf(ModelKind kind);
// The internet page whose AN1 source the inputs pages' note follows.
int An1SourcePageOf(ModelKind kind);
// Creation order: the six oldest pages, the eighteen newer ones, the states page.
const std::vector<int>& ConstructionOrder();
// Window creation order of the same pages.
const std::vector<int>& WindowCreationOrder();

}  // namespace qv
