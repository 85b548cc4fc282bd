// Nopral -o "CSV" "BOOK": the first worksheet of a workbook into a translation CSV file.
#include "excel/workbook_exchange.h"

int main(int argc, char** argv) { return vkt::excel::runConverter(argc, argv, false); }
