// Sortilux: the main window on the archive beside the program, or else on the user's
// archive (storage/data_location.hpp).
#include "app/program.hpp"

int main(int argc, char** argv) { return sortilux::RunProgram(argc, argv); }
