/* A tiny DRU font: two 16x16 glyph rows of the demo. */
const unsigned short dru_demo_glyphs[4] = {0x0000, 0x7FFE, 0x4002, 0x7FFE};
