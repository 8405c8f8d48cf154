// Only for the tests: they drive a private shell over D-Bus (Eval, Screenshot), which it answers
// in unsafe mode alone, and they need the desktop as a player would see it once logged in.
// GNOME 43 and 44 load it as a script; later ones take extension-45.js, the same as a module.
const Main = imports.ui.main;

let ligacao = 0;

function quieto() {
    Main.overview.hide();
    // A banner (e.g. the warning for a shell run as root) would cover the top of the game.
    Main.messageTray.bannerBlocked = true;
}

function init() {}

function enable() {
    global.context.unsafe_mode = true;
    if (Main.layoutManager._startingUp)
        ligacao = Main.layoutManager.connect('startup-complete', quieto);
    else
        quieto();
}

function disable() {
    if (ligacao)
        Main.layoutManager.disconnect(ligacao);
    ligacao = 0;
    global.context.unsafe_mode = false;
}
