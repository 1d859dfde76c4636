#pragma once
// Sine and cosine of angles in degrees, the same to the bit on every build. The platform's
// maths library rounds its transcendental functions as it likes (glibc and the browser
// build's differ in the last bit), and a node's turn decides where its children and touches
// land, so play would part ways between builds. These use only operations IEEE 754 rounds
// exactly, in a fixed order.

namespace engine {

class Trig {
 public:
  static float sinDegrees(float degrees);
  static float cosDegrees(float degrees);
};

}  // namespace engine
