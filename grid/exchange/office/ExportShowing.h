#pragma once
// Showing an exported document hands it to the desktop's program. When none takes it the user
// is told why, as when the office program cannot be started, and the failure goes on to the
// export, which then ends as after any rejected call.
#include <functional>

void ShowExportedDocument(const std::function<void()>& Show);
