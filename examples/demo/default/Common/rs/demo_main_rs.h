/* Keys of the demo main screen theme record. */
#ifndef DEMO_MAIN_RS_H
#define DEMO_MAIN_RS_H

#define DEMO_MAIN_KEY 0x0101
#define DEMO_MAIN_TITLE_WINDOW 0x0001
#define DEMO_MAIN_SOFTKEY_WINDOW 0x0002

#endif
