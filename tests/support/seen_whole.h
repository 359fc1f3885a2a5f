// A window as its user sees it, over its owner: every shown control inside the
// visible area of its parents, texts whole, nothing drawn over another, the
// window within 1280x720 and centred on its owner. Each fault is a failure
// of the running test, named by where.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "support/layout_check.h"
#include "support/visible_area.h"

namespace qv::test {

inline void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The controls of window in the state it shows now.
inline void ExpectControlsSeenWhole(const QWidget* window, const std::string& where) {
  for (const std::string& problem : VisibleAreaProblems(window)) ADD_FAILURE() << where << ": " << problem;
  for (const std::string& problem : OverlapProblems(window)) ADD_FAILURE() << where << ": " << problem;
}

inline void ExpectPlacedOn(const QWidget* window, const QWidget* owner, const std::string& where) {
  for (const std::string& problem : PlacementProblems(window, owner)) ADD_FAILURE() << where << ": " << problem;
}

// A window that has opened may keep its place as it changes: only its size counts.
inline void ExpectFitsTheSmallScreen(const QWidget* window, const std::string& where) {
  for (const std::string& problem : PlacementProblems(window, nullptr)) {
    if (problem.find(" larger than ") != std::string::npos) ADD_FAILURE() << where << ": " << problem;
  }
}

}  // namespace qv::test
