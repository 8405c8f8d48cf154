#!/bin/sh
# The installer's pictures, from the game's icon: the board on the game's dark background, for
# the welcome and finish pages (164x314 at 100 %) and the header of the other pages (150x57),
# each drawn for 100, 125, 150, 175 and 200 %, as 24-bit BMP, the one format NSIS loads. The
# installer shows the largest that fits, unstretched. Above 100 % they are 3 % smaller than the
# scale says: the controls grow with the dialog font, whose size in pixels rounds down.
# Usage: imagens_do_instalador.sh velarim.svg FOLDER
set -eu
svg=$1
pasta=$2
mkdir -p "$pasta"
fundo="#242424"
# A size at 100 % drawn for a scale, in whole pixels.
medida() {
    if [ "$2" = 100 ]; then echo "$1"; else echo $((($1 * $2 * 97 + 5000) / 10000)); fi
}
# One picture: the board, SIDE pixels square, on the dark background, placed by ImageMagick's
# gravity and offset.
# desenhar FILE WIDTH HEIGHT SIDE GRAVITY OFFSET
desenhar() {
    rsvg-convert -w "$4" -h "$4" "$svg" -o "$1.png"
    convert -size "${2}x${3}" "xc:$fundo" "$1.png" -gravity "$5" -geometry "$6" -composite \
        -type truecolor "BMP3:$1"
    rm -f "$1.png"
}
for escala in 100 125 150 175 200; do
    # Welcome and finish: the board, 80 % of the width, above the middle.
    largura=$(medida 164 "$escala")
    altura=$(medida 314 "$escala")
    desenhar "$pasta/boas-vindas-$escala.bmp" "$largura" "$altura" $((largura * 4 / 5)) \
        center "+0-$((altura / 10))"
    # Header: the board, 80 % of the height, at the right end of a dark strip.
    largura=$(medida 150 "$escala")
    altura=$(medida 57 "$escala")
    desenhar "$pasta/cabecalho-$escala.bmp" "$largura" "$altura" $((altura * 4 / 5)) \
        east "+$((altura / 10))+0"
done
