// The page's full-screen button (web/shell.html's #fullscreen), run before the game's own
// JavaScript (emcc --pre-js): shown only where the browser can put the page in full screen and
// it is not there already, nor opened from the home screen (installed, its own window); hidden
// while in full screen, back when the player leaves it (Escape, the system's back gesture).
// The keyboard has F11 (the game's own key, through SDL); the button is for fingers and mice,
// so it takes no keyboard focus from the game.

(function setUpFullScreenButton() {
  const button = document.getElementById("fullscreen");
  const page = document.documentElement;
  const request = page.requestFullscreen || page.webkitRequestFullscreen;
  if (!button || !request || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    return;
  }
  const inFullScreen = () => !!(document.fullscreenElement || document.webkitFullscreenElement);
  // Opened from the home screen: full screen or a window of its own already.
  const installed = matchMedia("(display-mode: fullscreen), (display-mode: standalone)");
  const update = () => {
    button.hidden = inFullScreen() || installed.matches || navigator.standalone === true;
  };

  button.addEventListener("click", () => {
    // Asked within the tap itself: browsers grant full screen only in answer to a gesture.
    const asked = request.call(page, { navigationUI: "hide" });
    if (asked && asked.catch) asked.catch((error) => console.warn("full screen refused: " + error));
    const canvas = document.getElementById("canvas");
    if (canvas) canvas.focus();  // keys go on to the game
  });
  document.addEventListener("fullscreenchange", update);
  document.addEventListener("webkitfullscreenchange", update);
  if (installed.addEventListener) installed.addEventListener("change", update);
  update();
})();
