#!/bin/sh
# pilejudge in 16 MB of address space, in the directory given: a tiny
# problem, and the longest answer, 32767 moves, all held at once, in the
# default mode and in a checker mode, which holds the jury's answer too.
#   little_memory_test.sh PILEJUDGE DIR
set -e
judge=$1
mkdir -p "$2"
cd "$2"
printf '3 5 8 3' > tiny
printf '3\n2 1\n3 1\n2 3\n' > tiny_answer
printf '2 1 0 3' > seesaw
awk 'BEGIN { print 32767; for (k = 0; k < 32767; k++) print (k % 2 ? "2 1" : "1 2") }' > longest
ulimit -v 16384
"$judge" tiny tiny_answer > out
printf 'tiny\r\n3 5 8 3\r\ntiny_answer\r\nprep=3 n=3\r\nO.K.!\r\nresult = 10\r\n' | cmp - out
"$judge" seesaw longest > out
printf 'seesaw\r\n2 1 0 3\r\nlongest\r\nprep=3 n=32767\r\nO.K.!\r\nresult = 0\r\n' | cmp - out
"$judge" --checker cms seesaw longest longest > out 2> err
printf '0.0\n' | cmp - out
printf 'valid but worth 0 of 10\n' | cmp - err
