// Jestrin -o "BOOK" "CSV": a translation CSV file into a workbook.
#include "excel/workbook_exchange.h"
#include "platform/heap.h"

int main(int argc, char** argv) {
  plat::applyHeapSettings();
  return vkt::excel::runConverter(argc, argv, true);
}
