// doctor-game under node sees the environment of the shell that started it (HOME, XDG_DATA_HOME), as the
// desktop build does, instead of the fixed one a WebAssembly program gets.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (var k in process.env) ENV[k] = process.env[k];
}]);
