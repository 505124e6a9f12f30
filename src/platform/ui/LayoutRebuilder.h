#pragma once

namespace engine::ui {

class RectTransform;

// Works out the layout of a UI subtree at once. Per axis, horizontal first: every content size
// fitter sizes its rectangle, children before parents (a parent's preferred size is read from
// children already sized); then every layout group places its children, parents before
// children (a child group lays out inside the size its parent gave it). Inactive subtrees and
// disabled components are skipped.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine::ui
