/* A library for the studio library's place whose entry, by its name, is a
   data object (tests/install/headless_options.sh): the studio's program must
   refuse it instead of calling into data. */
int vkt_studio_main[16] = {1};
