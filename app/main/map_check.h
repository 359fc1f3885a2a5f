// quorvel-setup --check-map: opens the map window as the report viewer does,
// waits until its page has loaded and its script runs, and prints the web
// view module and the page that the program took. A check of a copy as it
// is installed; nothing waits for a user.
#pragma once

namespace qv {

// 0 when the module was loaded and the page ran; else 1, the reason on
// standard error.
int CheckMapWindow();

}  // namespace qv
