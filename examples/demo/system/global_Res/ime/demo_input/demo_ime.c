/* Engine data of the demo input method: the keys and a tiny word list. */
#include <stddef.h>

unsigned short demo_ime_keys[10] = {'0', '1', 'a', 'd', 'g', 'j', 'm', 'p', 't', 'w'};
char demo_ime_words[] = "a\0an\0and\0";
