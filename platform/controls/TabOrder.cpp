// The order in which Tab walks the controls of a window.
#include <algorithm>

#include "platform/controls/Control.h"

namespace {

// The children of Parent that have windows of their own, in tab order.
std::vector<TWinControl*> WindowChildrenInTabOrder(const TWinControl& Parent) {
  std::vector<std::pair<int, TWinControl*>> ordered;
  for (int i = 0; i < Parent.GetControlCount(); ++i) {
    if (auto* child = dynamic_cast<TWinControl*>(Parent.GetControls(i))) {
      // A negative tab order falls back to the child's index in the parent's list, so such
      // children sort among explicit orders by position; the stable sort keeps list order among
      // equal keys.
      ordered.emplace_back(child->GetTabOrder() >= 0 ? child->GetTabOrder() : i, child);
    }
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<TWinControl*> children;
  for (const auto& entry : ordered) children.push_back(entry.second);
  return children;
}

}  // namespace

// Depth first: each child comes before all of its own windowed descendants, and those come before
// its next sibling.
std::vector<TWinControl*> TWinControl::GetTabOrderList() const {
  std::vector<TWinControl*> list;
  for (TWinControl* child : WindowChildrenInTabOrder(*this)) {
    list.push_back(child);
    const std::vector<TWinControl*> inner = child->GetTabOrderList();
    list.insert(list.end(), inner.begin(), inner.end());
  }
  return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  const std::vector<TWinControl*> list = GetTabOrderList();
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), CurControl) - list.begin());
  // When CurControl is not in the list, starting at the last entry going forward (or the first
  // going back) makes the first step land on the first (or last) entry.
  if (start == count) start = GoForward ? count - 1 : 0;
  int i = start;
  do {
    // Wraps around: with four entries, going back from 0 gives (0 + 4 - 1) % 4 = 3. The loop ends
    // after reaching start again, so start itself is tested last.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[static_cast<size_t>(i)];
    if (candidate->CanFocus() && (!CheckTabStop || candidate->GetTabStop()) &&
        (!CheckParent || candidate->GetParent() == this)) {
      return candidate;
    }
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, false)) next->SetFocus();
}
