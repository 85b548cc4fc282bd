// Nopral -o "CSV" "BOOK": the first worksheet of a workbook into a translation CSV file.
#include "excel/workbook_exchange.h"
#include "platform/heap.h"

int main(int argc, char** argv) {
  plat::applyHeapSettings();
  return vkt::excel::runConverter(argc, argv, false);
}
