/* The generator of a view data file: writes the data array of the generated
   source byte for byte to the file given as its only argument. */
#include <stdio.h>

extern const unsigned char* const vkt_vdd_data;
extern const unsigned long vkt_vdd_size;

int main(int argc, char** argv) {
  FILE* file;
  int failed;
  if (argc != 2) return 2;
  file = fopen(argv[1], "wb");
  if (!file) return 1;
  failed = vkt_vdd_size != 0 && fwrite(vkt_vdd_data, 1, vkt_vdd_size, file) != vkt_vdd_size;
  if (fclose(file) != 0) failed = 1;
  return failed;
}
