// extension.js for GNOME 45 and later, which load extensions as modules only; the same as the
// older one otherwise.
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

function quieto() {
    Main.overview.hide();
    // A banner (e.g. the warning for a shell run as root) would cover the top of the game.
    Main.messageTray.bannerBlocked = true;
}

export default class extends Extension {
    enable() {
        global.context.unsafe_mode = true;
        if (Main.layoutManager._startingUp)
            this._ligacao = Main.layoutManager.connect('startup-complete', quieto);
        else
            quieto();
    }

    disable() {
        if (this._ligacao)
            Main.layoutManager.disconnect(this._ligacao);
        this._ligacao = 0;
        global.context.unsafe_mode = false;
    }
}
