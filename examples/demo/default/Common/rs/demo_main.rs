/* The demo main screen theme: a title bar of two colour bytes and a
   soft-key window of three. */
THEME_KEY(DEMO_MAIN_KEY)
THEME_WINDOW(DEMO_MAIN_TITLE_WINDOW, 0x1F, 0xE0)
THEME_WINDOW(DEMO_MAIN_SOFTKEY_WINDOW, 0x00, 0x7F, 0xFF)
