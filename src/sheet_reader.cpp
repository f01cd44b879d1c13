// The sheet reader: reads one workbook or Lotus worksheet and writes its rows
// to its standard output, for the program that started it.
#include "data/SourceFiles.h"

int main(int argc, char** argv) {
    return sheetReaderMain(argc, argv);
}
