// Jestrin -o "BOOK" "CSV": a translation CSV file into a workbook.
#include "excel/workbook_exchange.h"

int main(int argc, char** argv) { return vkt::excel::runConverter(argc, argv, true); }
