// The page's store, durable and honest, placed after page.js (emcc --pre-js).
//
// The game reads and writes its values at once; localStorage serves that, but Chromium writes
// localStorage to disk some seconds later, so a browser killed soon after a win lost the win. So
// each flush of the game (one at the end of every action) also goes to IndexedDB, in one
// transaction with strict durability: on disk within milliseconds, the whole action or none of
// it. Each flush also counts a generation, in both: when the game starts and IndexedDB's is the
// later one, localStorage lost writes (the browser was killed), and what IndexedDB holds is put
// back into it, so the lost writes are found again. (When the two agree, localStorage is left as
// it is, a value edited there by hand too.)
//
// A value that localStorage will not take (full, or blocked) is kept in the page and read back
// from there, with one console line. When IndexedDB cannot keep the values either, the console
// says so and the page shows the player a notice: progress then lasts only while the page is open.
var CBStore = {
  memory: new Map(),  // values localStorage would not take: read before localStorage
  pending: new Map(), // written since the last flush, for IndexedDB
  cleared: [],        // prefixes cleared since the last flush: IndexedDB drops them before the writes
  db: null,
  generation: 0,      // flushes so far, over every run
  generationKey: 'cagebreak-store-generation', // the localStorage item, and the IndexedDB key, that count them
  inFlight: 0,        // IndexedDB commits not yet on disk
  durable: true,      // false once IndexedDB failed: the notice is up

  local: function () {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null; // blocked by the browser's settings
    }
  },

  get: function (key) {
    if (CBStore.memory.has(key)) return CBStore.memory.get(key);
    var s = CBStore.local();
    var v = s ? s.getItem(key) : null;
    return v === undefined ? null : v;
  },

  // Into localStorage, else into the page's memory.
  keep: function (key, value) {
    var s = CBStore.local();
    if (s) {
      try {
        s.setItem(key, value);
        CBStore.memory.delete(key);
        return;
      } catch (e) {
        CBWeb.warnOnce('quota', 'cannot write to localStorage (' + e.name + '); the values are kept in the page' +
                       (CBStore.durable ? ' and in IndexedDB' : ', and last only until the page closes'));
      }
    } else {
      CBWeb.warnOnce('storage', 'the browser keeps no localStorage here; the values are kept in the page');
    }
    CBStore.memory.set(key, value);
  },

  set: function (key, value) {
    CBStore.keep(key, value);
    CBStore.pending.set(key, value);
  },

  // Every item whose name starts with `prefix` goes, from the page at once and from IndexedDB with
  // the next flush; other items of the page stay.
  clear: function (prefix) {
    var starts = function (key) { return typeof key === 'string' && key.lastIndexOf(prefix, 0) === 0; };
    Array.from(CBStore.memory.keys()).filter(starts).forEach(function (key) { CBStore.memory.delete(key); });
    Array.from(CBStore.pending.keys()).filter(starts).forEach(function (key) { CBStore.pending.delete(key); });
    var s = CBStore.local();
    if (s) {
      try {
        var names = [];
        for (var i = 0; i < s.length; i++) if (starts(s.key(i))) names.push(s.key(i));
        names.forEach(function (key) { s.removeItem(key); });
      } catch (e) { /* blocked: said by keep() already */ }
    }
    CBStore.cleared.push(prefix);
  },

  // The writes since the last flush, as one IndexedDB transaction. False when they cannot be kept
  // past the page's life.
  flush: function () {
    if (CBStore.pending.size === 0 && CBStore.cleared.length === 0) return CBStore.durable;
    var writes = CBStore.pending;
    var cleared = CBStore.cleared;
    CBStore.pending = new Map();
    CBStore.cleared = [];
    CBStore.generation++;
    writes.set(CBStore.generationKey, String(CBStore.generation));
    var s = CBStore.local();
    try {
      if (s) s.setItem(CBStore.generationKey, String(CBStore.generation));
    } catch (e) { /* full: said by keep() already */ }
    if (!CBStore.db) return CBStore.lost('IndexedDB is not open');
    var tx;
    try {
      tx = CBStore.db.transaction('settings', 'readwrite', { durability: 'strict' });
      var settings = tx.objectStore('settings');
      cleared.forEach(function (prefix) { settings.delete(IDBKeyRange.bound(prefix, prefix + '\uffff')); });
      writes.forEach(function (value, key) { settings.put(value, key); });
    } catch (e) {
      return CBStore.lost(e.name);
    }
    CBStore.inFlight++;
    tx.oncomplete = function () { CBStore.inFlight--; };
    tx.onerror = tx.onabort = function () {
      CBStore.inFlight--;
      CBStore.lost(tx.error ? tx.error.name : 'aborted');
    };
    return true;
  },

  lost: function (why) {
    CBWeb.warnOnce('durable', 'cannot keep the progress in IndexedDB (' + why + '); it lasts only until the page closes');
    if (CBStore.durable) {
      CBStore.durable = false;
      CBStore.notice('Your progress cannot be saved in this browser (its storage is full or blocked). ' +
                     'You can play on, but what you win is lost when this page closes.');
    }
    return false;
  },

  notice: function (text) {
    var show = function () {
      var n = document.createElement('div');
      n.id = 'storage-notice';
      n.setAttribute('role', 'alert');
      n.textContent = text;
      n.style.cssText = 'position:fixed;left:0;right:0;bottom:0;padding:8px 12px;background:#802020;' +
                        'color:#fff;font:14px "Liberation Sans",sans-serif;text-align:center;z-index:10';
      document.body.appendChild(n);
    };
    if (document.body) show(); else window.addEventListener('DOMContentLoaded', show);
  },

  // Opens IndexedDB and puts what it holds back where the game reads; calls `done` either way.
  open: function (done) {
    var request;
    try {
      request = window.indexedDB.open('cagebreak', 1);
    } catch (e) {
      CBStore.lost(e.name);
      done();
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore('settings'); };
    request.onerror = function () {
      CBStore.lost(request.error ? request.error.name : 'cannot open');
      done();
    };
    request.onsuccess = function () {
      CBStore.db = request.result;
      var read = CBStore.db.transaction('settings', 'readonly').objectStore('settings');
      var keys = read.getAllKeys(), values = read.getAll();
      values.onsuccess = function () {
        var s = CBStore.local();
        var stored = new Map();
        for (var i = 0; i < keys.result.length; i++) stored.set(keys.result[i], values.result[i]);
        var durable = Number(stored.get(CBStore.generationKey) || 0);
        var local = 0;
        try {
          local = Number((s && s.getItem(CBStore.generationKey)) || 0);
        } catch (e) { /* unreadable: as if it had none */ }
        CBStore.generation = Math.max(durable, local);
        if (durable > local) {
          stored.forEach(function (value, key) { CBStore.keep(key, value); });
          console.log('cagebreak: the page put back ' + (stored.size - 1) + ' values that localStorage had lost');
        }
        done();
      };
      values.onerror = function () {
        CBStore.lost(values.error ? values.error.name : 'cannot read');
        done();
      };
    };
  },
};

// IndexedDB is opened and read as soon as this script runs, while the game's code and data are
// still on their way (on a fresh profile the browser makes the database then); the game reads its
// first value only once IndexedDB has been read.
CBStore.opened = new Promise(function (resolve) { CBStore.open(resolve); });
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].unshift(function () {
  addRunDependency('cagebreak-store');
  CBStore.opened.then(function () { removeRunDependency('cagebreak-store'); });
});

// For the browser test: every flushed write is on disk.
window.cagebreakStoreSettled = function () {
  return CBStore.pending.size === 0 && CBStore.cleared.length === 0 && CBStore.inFlight === 0;
};
