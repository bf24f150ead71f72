/*
 * Records the key code bound to each logical button, in the order up, down, left, right, A, B, C.
 */
#include "util/TInput.h"

void TInput::InitialiseInput(uint8_t u, uint8_t d, uint8_t l, uint8_t r, uint8_t a, uint8_t b,
                             uint8_t c) {
  defined_up = u;
  defined_down = d;
  defined_left = l;
  defined_right = r;
  defined_A = a;
  defined_B = b;
  defined_C = c;
}
