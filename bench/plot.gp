# Time against grid size for both searches, from the data file of seatbench:
#   gnuplot -e "data='times.dat'; out='bench/times.png'" bench/plot.gp
set terminal pngcairo size 900,560
set output out
set logscale y
set format y "10^{%L}"
set xlabel "cells (M x N)"
set ylabel "seconds"
set key top left
set grid
plot data using 1:($3 == 1 ? $2 : 1/0) with points pt 7 ps 1.2 lc rgb "#c03030" title "plain search", \
     data using 1:($3 == 0 ? $2 : 1/0) with points pt 11 ps 1.6 lc rgb "#c03030" title "plain search, stopped at the limit", \
     data using 1:4 with points pt 5 ps 0.9 lc rgb "#2060c0" title "pruned search"
