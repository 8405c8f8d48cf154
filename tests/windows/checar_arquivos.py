#!/usr/bin/env python3
"""Checks the files a Windows player gets: Velarim.exe (its imports, version, manifest, icon and
size), the installer and the zip. Each failed check is one line; the exit code is their count."""
import argparse
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

MB = 1024 * 1024
# Qt and the MinGW runtime must be linked in, never shipped beside the program.
ESTRANHAS = re.compile(r"^(qt6|lib(stdc\+\+|gcc|winpthread)|mingw)", re.I)
# API sets are names the Windows loader resolves to its own DLLs.
CONJUNTO_DE_API = re.compile(r"^(api|ext)-ms-win-[a-z0-9-]+\.dll$", re.I)

falhas = []


def checar(condicao, descricao):
    if not condicao:
        falhas.append(descricao)


def rodar(*comando, binario=False):
    return subprocess.run(comando, check=True, capture_output=True, text=not binario).stdout


def importacoes(objdump, exe):
    return re.findall(r"DLL Name: (\S+)", rodar(objdump, "-p", exe))


def dlls_do_windows(wine):
    # Wine implements Windows' own DLLs under the same names; its PE builds are the list.
    raiz = pathlib.Path(wine).resolve().parent.parent / "x86_64-linux-gnu/wine/x86_64-windows"
    if not raiz.is_dir():
        raiz = pathlib.Path("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows")
    return {p.name.lower() for p in raiz.glob("*.dll")}


def recurso(wrestool, exe, tipo):
    # An icon group comes out as a whole .ico file; the others as they are stored.
    cru = [] if tipo == 14 else ["--raw"]
    return rodar(wrestool, "-x", *cru, "-t", str(tipo), exe, binario=True)


def textos_de_versao(bloco):
    """The strings of a VS_VERSIONINFO block, and its fixed file version as a tuple."""
    textos = {}

    def no(pos):
        comprimento, tamanho_valor, tipo = struct.unpack_from("<HHH", bloco, pos)
        fim_chave = pos + 6
        while bloco[fim_chave:fim_chave + 2] != b"\0\0":
            fim_chave += 2
        chave = bloco[pos + 6:fim_chave].decode("utf-16-le")
        valor = (fim_chave + 2 + 3) & ~3
        if tipo == 1:
            texto = bloco[valor:valor + 2 * tamanho_valor].decode("utf-16-le").rstrip("\0")
            textos[chave] = texto
            filhos = valor + 2 * tamanho_valor
        else:
            filhos = valor + tamanho_valor
        filho = (filhos + 3) & ~3
        while filho < pos + comprimento:
            filho = (no(filho) + 3) & ~3
        return pos + comprimento

    no(0)
    assinatura = bloco.find(struct.pack("<I", 0xFEEF04BD))
    ms, ls = struct.unpack_from("<II", bloco, assinatura + 8)
    return textos, (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def checar_exe(a):
    exe = a.exe
    tamanho = pathlib.Path(exe).stat().st_size
    checar(tamanho <= 25 * MB, f"Velarim.exe has {tamanho / MB:.1f} MB, over 25 MB")
    checar("no symbols" in rodar(a.objdump, "-t", exe), "Velarim.exe is not stripped")
    checar("pei-x86-64" in rodar(a.objdump, "-f", exe), "Velarim.exe is not a 64-bit program")

    conhecidas = dlls_do_windows(a.wine)
    checar(len(conhecidas) > 100, "Wine's list of Windows DLLs is missing")
    dlls = importacoes(a.objdump, exe)
    checar("kernel32.dll" in {d.lower() for d in dlls}, f"no imports read: {dlls}")
    for dll in dlls:
        de_windows = dll.lower() in conhecidas or CONJUNTO_DE_API.match(dll)
        checar(de_windows and not ESTRANHAS.match(dll), f"Velarim.exe imports {dll}")

    textos, fixa = textos_de_versao(recurso(a.wrestool, exe, 16))
    licenca = pathlib.Path(a.licenca).read_text(encoding="utf-8")
    copyright = re.search(r"^Copyright .*$", licenca, re.M).group(0)
    for chave, esperado in [("ProductName", "Velarim"), ("ProductVersion", a.versao),
                            ("FileVersion", a.versao), ("OriginalFilename", "Velarim.exe"),
                            ("LegalCopyright", copyright)]:
        checar(textos.get(chave) == esperado,
               f"version resource: {chave} is {textos.get(chave)!r}, not {esperado!r}")
    numeros = tuple(int(n) for n in a.versao.split(".")) + (0,)
    checar(fixa == numeros, f"version resource: fixed version {fixa}, not {numeros}")

    manifesto = ET.fromstring(recurso(a.wrestool, exe, 24))
    ajustes = {el.tag.split("}")[1]: (el.text or "").strip() for el in manifesto.iter()
               if el.tag.endswith(("}dpiAwareness", "}activeCodePage"))}
    checar(ajustes.get("dpiAwareness") == "PerMonitorV2", f"manifest DPI awareness: {ajustes}")
    checar(ajustes.get("activeCodePage") == "UTF-8", f"manifest code page: {ajustes}")
    montagens = [el.attrib for el in manifesto.iter() if el.tag.endswith("}assemblyIdentity")]
    checar(any(m.get("name") == "Microsoft.Windows.Common-Controls"
               and m.get("version") == "6.0.0.0" for m in montagens),
           "manifest: no Common Controls 6")
    sistemas = {el.get("Id") for el in manifesto.iter() if el.tag.endswith("}supportedOS")}
    checar("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in sistemas,
           f"manifest: Windows 10 and 11 not among the supported systems {sistemas}")

    with tempfile.TemporaryDirectory() as pasta:
        ico = pathlib.Path(pasta, "velarim.ico")
        ico.write_bytes(recurso(a.wrestool, exe, 14))
        lados = {int(m) for m in re.findall(r"--width=(\d+)", rodar(a.icotool, "-l", str(ico)))}
    checar({16, 32, 48, 256} <= lados and min(lados, default=0) == 16
           and max(lados, default=0) == 256, f"icon sizes {sorted(lados)}, not 16 to 256")


def checar_distribuicao(a):
    tamanho = pathlib.Path(a.instalador).stat().st_size
    checar(tamanho <= 15 * MB, f"the installer has {tamanho / MB:.1f} MB, over 15 MB")
    # A 32-bit installer would do nothing under wine64; a 64-bit one runs.
    checar("pei-x86-64" in rodar(a.objdump, "-f", a.instalador),
           "the installer is not a 64-bit program")

    with zipfile.ZipFile(a.zip) as z:
        nomes = sorted(z.namelist())
        checar(nomes == ["LEIA-ME.txt", "LICENSE", "Velarim.exe"], f"the zip holds {nomes}")
        if "Velarim.exe" in nomes:
            checar(z.read("Velarim.exe") == pathlib.Path(a.exe).read_bytes(),
                   "the zip's Velarim.exe is not the one built")
        if "LICENSE" in nomes:
            checar(z.read("LICENSE") == pathlib.Path(a.licenca).read_bytes(),
                   "the zip's LICENSE is not the project's")
        if "LEIA-ME.txt" in nomes:
            leia_me = z.read("LEIA-ME.txt").decode("utf-8")
            checar(f"Velarim {a.versao}" in leia_me and "\r\n" in leia_me,
                   "LEIA-ME.txt lacks the version or Windows line ends")


def main():
    p = argparse.ArgumentParser()
    for nome in ("exe", "instalador", "zip", "versao", "licenca", "objdump", "wrestool",
                 "icotool", "wine"):
        p.add_argument("--" + nome, required=True)
    a = p.parse_args()
    checar_exe(a)
    checar_distribuicao(a)
    for falha in falhas:
        print("FAIL:", falha)
    print(f"{len(falhas)} failed checks")
    return len(falhas)


if __name__ == "__main__":
    sys.exit(main())
