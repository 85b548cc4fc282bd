/* Engine data of the demo handwriting engine: two strokes of four points. */
signed char demo_hw_strokes[2][4][2] = {{{0, 0}, {1, 2}, {2, 4}, {3, 6}}, {{0, 6}, {2, 4}, {4, 2}, {6, 0}}};
