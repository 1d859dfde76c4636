// The hand-written side of bench/web-side-by-side.mjs: one captured frame of a run (frame.json
// and atlas.png, written by capture-frame) drawn every animation frame as the game's frame is,
// but by the shortest path WebGL has: one atlas, one buffer of vertices sent again each frame
// (the game's sprites move), one draw call. A quad that adds its colour and one that blends
// it share that draw: both come out of the shader premultiplied, the adding one with alpha 0.
//   drawing.load() once, then drawing.start(width, height, contextAttributes) and drawing.stop()
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var gl = null;
  var frame = null;
  var picture = null;
  var running = false;
  var vertexCount = 0;
  var data = null;
  var FLOATS = 9;  // x, y, u, v, r, g, b, a, adds

  var VERTEX = [
    'attribute vec2 at; attribute vec2 uv; attribute vec4 colour; attribute float adds;',
    'uniform vec2 design;',
    'varying vec2 texel; varying vec4 tint; varying float added;',
    'void main() {',
    '  gl_Position = vec4(at / design * 2.0 - 1.0, 0.0, 1.0);',
    '  texel = uv; tint = colour / 255.0; added = adds;',
    '}'].join('\n');
  var FRAGMENT = [
    'precision mediump float;',
    'uniform sampler2D atlas;',
    'varying vec2 texel; varying vec4 tint; varying float added;',
    'void main() {',
    '  vec4 c = texture2D(atlas, texel) * tint;',
    '  gl_FragColor = vec4(c.rgb * c.a, c.a * (1.0 - added));',
    '}'].join('\n');

  function shader(type, source) {
    var s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  }

  // Six corners a quad (two triangles), as the game's quads are split.
  function triangles(vertices) {
    var quads = vertices.length / (4 * FLOATS);
    var out = new Float32Array(quads * 6 * FLOATS);
    var order = [0, 1, 3, 1, 2, 3];
    for (var q = 0; q < quads; ++q)
      for (var k = 0; k < 6; ++k)
        for (var f = 0; f < FLOATS; ++f)
          out[(q * 6 + k) * FLOATS + f] = vertices[(q * 4 + order[k]) * FLOATS + f];
    return out;
  }

  function setUp(attributes) {
    gl = canvas.getContext('webgl', attributes || {});
    var program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, VERTEX));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, FRAGMENT));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    var stride = FLOATS * 4;
    [['at', 2, 0], ['uv', 2, 2], ['colour', 4, 4], ['adds', 1, 8]].forEach(function (a) {
      var where = gl.getAttribLocation(program, a[0]);
      gl.enableVertexAttribArray(where);
      gl.vertexAttribPointer(where, a[1], gl.FLOAT, false, stride, a[2] * 4);
    });
    gl.uniform2f(gl.getUniformLocation(program, 'design'), frame.design[0], frame.design[1]);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    data = triangles(frame.vertices);
    vertexCount = data.length / FLOATS;
  }

  function draw() {
    if (!running) return;
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.bufferData(gl.ARRAY_BUFFER, data, gl.STREAM_DRAW);
    gl.drawArrays(gl.TRIANGLES, 0, vertexCount);
    requestAnimationFrame(draw);
  }

  window.drawing = {
    load: function () {
      picture = new Image();
      picture.src = 'atlas.png';
      return Promise.all([
        fetch('frame.json').then(function (r) { return r.json(); }),
        picture.decode()
      ]).then(function (loaded) {
        frame = loaded[0];
        return {quads: frame.quads, pictures: frame.pictures, atlas: frame.atlas};
      });
    },
    start: function (width, height, attributes) {
      if (!gl) setUp(attributes);
      canvas.width = width;
      canvas.height = height;
      running = true;
      requestAnimationFrame(draw);
    },
    stop: function () { running = false; }
  };
})();
