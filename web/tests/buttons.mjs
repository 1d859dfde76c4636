// Where the game's buttons sit, each name to [x, y] in design points: the game's own table
// (Classes/services/ButtonLayout.h), which scripts/web.sh writes out beside each web build.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = path.resolve(here, '../../build/web-cmake/buttons.json');

function read() {
  try {
    return JSON.parse(fs.readFileSync(table, 'utf8'));
  } catch (error) {
    throw new Error(`${table}: cannot read the button table (${error.message}); ` +
                    'scripts/web.sh writes it');
  }
}

export const BUTTONS = read();
