// seatgen: writes one seating instance of a chosen family to standard output.
#pragma once

int seatgen_main(int argc, char** argv);
