/*
 * Holds the remote page as one constant and hands it out without copying. Its script polls "state"
 * every second, showing status, song and volume, disabling the slider without music and the arrows
 * unless paused, and reloading picture.jpg only when pictureVersion changes; the "?v=" query beats
 * the browser cache and the router ignores it. Buttons POST "command/" plus their element id, so
 * those ids must stay equal to command names. The slider posts 150 ms after its last movement, and
 * while dragging the poll leaves its value alone so a reply cannot snap it back. Every POST is
 * followed by a fresh poll.
 */
#include "remote/RemotePageHtml.h"

namespace {

// The addresses are relative: the page lives at "/TOKEN/", so "state",
// "picture.jpg" and "command/next" carry the token without the script
// knowing it.
constexpr char kPage[] = R"HTML(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="no-referrer">
<title>Brinmora リモコン</title>
<style>
body{margin:0;font-family:sans-serif;background:#1d1f24;color:#eee;text-align:center}
main{max-width:640px;margin:0 auto;padding:12px}
h1{font-size:1.1em;margin:4px 0 10px}
#picture{width:100%;aspect-ratio:16/9;object-fit:contain;background:#000;border-radius:6px}
#song,#state{min-height:1.4em;margin:8px 0;overflow-wrap:anywhere}
#state{color:#aab}
.row{display:flex;gap:10px;margin:12px 0}
button{flex:1;font-size:1.3em;min-height:72px;padding:10px 0;border:0;border-radius:10px;background:#3a6ea5;color:#fff}
button:active{background:#27507a}
button:disabled{background:#444;color:#888}
#stop{background:#7a3a3a}
label{display:block;margin-top:14px}
input[type=range]{width:100%;height:44px}
</style>
</head>
<body>
<main>
<h1>Brinmora リモコン</h1>
<img id="picture" alt="表示中の画像">
<div id="state" role="status" aria-live="polite"></div>
<div id="song"></div>
<div class="row">
<button id="previous" aria-label="前の画像">&#x25C0; 前へ</button>
<button id="playpause" aria-label="再生／一時停止">再生／<br>一時停止</button>
<button id="next" aria-label="次の画像">次へ &#x25B6;</button>
</div>
<div class="row"><button id="stop" aria-label="停止">&#x25A0; 停止</button></div>
<label for="volume">音量 <span id="volumeText"></span></label>
<input id="volume" type="range" min="0" max="100" step="1" aria-label="音量">
</main>
<script>
"use strict";
const words={Playing:"再生中",Paused:"一時停止中",Stopped:"停止中"};
let pictureVersion=-1, dragging=false, volumeTimer=null;
function post(path){return fetch(path,{method:"POST",cache:"no-store"}).then(refresh).catch(()=>{});}
for(const id of ["previous","playpause","next","stop"])
  document.getElementById(id).addEventListener("click",()=>post("command/"+id));
const volume=document.getElementById("volume");
volume.addEventListener("input",()=>{
  dragging=true;
  document.getElementById("volumeText").textContent=volume.value;
  clearTimeout(volumeTimer);
  volumeTimer=setTimeout(()=>{post("volume/"+volume.value).then(()=>{dragging=false;});},150);
});
function refresh(){
  return fetch("state",{cache:"no-store"}).then(r=>r.ok?r.json():null).then(s=>{
    if(!s)return;
    document.getElementById("state").textContent=words[s.state]||s.state;
    document.getElementById("song").textContent=s.song;
    if(!dragging){volume.value=s.volume;document.getElementById("volumeText").textContent=s.volume;}
    volume.disabled=!s.musicLoaded;
    // As with the arrow keys, pictures are stepped while the show is paused.
    for(const id of ["previous","next"])document.getElementById(id).disabled=s.state!=="Paused";
    if(s.pictureVersion!==pictureVersion){
      pictureVersion=s.pictureVersion;
      document.getElementById("picture").src="picture.jpg?v="+pictureVersion;
    }
  }).catch(()=>{});
}
refresh();
setInterval(refresh,1000);
</script>
</body>
</html>
)HTML";

}  // namespace

const QByteArray& RemotePageHtml() {
  // fromRawData wraps the static array without copying, which its static lifetime permits; sizeof
  // - 1 leaves out the literal's closing NUL.
  static const QByteArray page = QByteArray::fromRawData(kPage, sizeof(kPage) - 1);
  return page;
}
