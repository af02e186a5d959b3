# The most moves a problem of each total needs, from the data file of
# pilebench --worst:
#   gnuplot -e "data='worst.dat'; out='bench/worst.png'" bench/worst.gp
set terminal pngcairo size 900,560
set output out
set logscale x
set format x "10^{%L}"
set xlabel "total a + b + c"
set ylabel "moves"
set yrange [0:*]
set offsets 0, 0, 1, 0
set ytics 1
set key top left
set grid
most = 0
plot data using 1:2 with points pt 7 ps 0.3 lc rgb "#2060c0" title "most moves a problem of the total needs", \
     data using 1:(most = ($2 > most ? $2 : most), most) with steps lw 1.5 lc rgb "#c03030" title "most over all totals up to it"
