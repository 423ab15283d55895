// Reads the pixels of an 8-bit, non-interlaced RGB or RGBA PNG (what the browser's screenshots
// are), with Node's own zlib.
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each row's filter in place; `bpp` bytes a pixel, `stride` bytes a row.
function unfilter(raw, width, height, bpp) {
  const stride = width * bpp, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = raw[y * (stride + 1)], src = y * (stride + 1) + 1, dst = y * stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[dst + x - bpp] : 0, b = y > 0 ? out[dst - stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[dst - stride + x - bpp] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      if (predictor === undefined) throw new Error(`PNG row ${y} has filter ${type}`);
      out[dst + x] = (raw[src + x] + predictor) & 0xff;
    }
  }
  return out;
}

export function decodePng(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let width = 0, height = 0, bpp = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at), type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, color, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (color !== 2 && color !== 6))
        throw new Error(`PNG of depth ${depth}, colour type ${color}, interlace ${interlace} is not read here`);
      bpp = color === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const pixels = unfilter(inflateSync(Buffer.concat(data)), width, height, bpp);
  // [r, g, b] of a pixel, 0..1, from the top-left.
  const at = (x, y) => {
    const i = (Math.min(height - 1, Math.max(0, Math.floor(y))) * width +
               Math.min(width - 1, Math.max(0, Math.floor(x)))) * bpp;
    return [pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255];
  };
  return { width, height, at };
}
