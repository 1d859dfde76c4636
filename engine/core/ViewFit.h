#pragma once
// Where the design area lies in the window. The safe area is the window less the edges that a
// notch, a rounded corner or a home bar takes; the design area fills it (exact fit: stretched
// in both directions) or, keeping its proportions, is the largest area of its own shape inside
// it, centred. Window coordinates are points with the origin at the top-left and y down; a
// rectangle in them has its origin at its own top-left corner.

#include "engine/core/Geometry.h"

namespace engine {

// How much of each edge of the window a player cannot see or touch well, in window points.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  constexpr bool operator==(const Insets&) const = default;
};

enum class Fit { Exact, KeepProportions };

class ViewFit {
 public:
  void setDesignSize(Size design) { design_ = design; }
  Size designSize() const { return design_; }
  // Insets that leave no room (or are not numbers) count as none on that axis.
  void setInsets(Insets insets) { insets_ = insets; }
  Insets insets() const { return insets_; }
  void setFit(Fit fit) { fit_ = fit; }
  Fit fit() const { return fit_; }

  // The design area in a window of `window` points.
  Rect place(Size window) const;
  // A window point in design coordinates (origin bottom-left, y up); outside the design area
  // for a point beside it.
  Vec2 toDesign(Vec2 windowPoint, Size window) const;
  Vec2 toWindow(Vec2 designPoint, Size window) const;
  // The whole window in design coordinates: the design area and the bands around it.
  Rect visibleArea(Size window) const;

 private:
  // The window less the insets.
  Rect safeArea(Size window) const;
  Size design_{960, 640};
  Insets insets_;
  Fit fit_ = Fit::Exact;
};

}  // namespace engine
