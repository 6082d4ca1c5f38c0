/*
 * Holds the game's wording in five languages and makes the keys that name catalogue items in it.
 * The rows form one constant table, which is handed out as a view and also given to the
 * phrasebook, so both work from the same data. Item keys are put together at run time from a
 * catalogue name, with a suffix from the template path where several entries share that name. The
 * table's "item." keys therefore have to match what the two key builders produce, letter for
 * letter, and nothing here checks that they do.
 */
#include "content/locale/GameTexts.h"

#include <array>

namespace content {

namespace {
using P = game::Phrase;

// Columns: ru, en, tr, pt, de. "{0}" is filled in by the code that shows the text.
constexpr std::array kRows = {
    // Main menu.
    P{"menu.title", {"Площадка рэгдоллов", "Ragdoll Playground", "Ragdoll Oyun Alanı", "Playground de Ragdolls", "Ragdoll-Spielplatz"}},
    P{"menu.play", {"Играть", "Play", "Oyna", "Jogar", "Spielen"}},
    P{"menu.shop", {"Магазин", "Shop", "Mağaza", "Loja", "Shop"}},
    P{"menu.settings", {"Настройки", "Settings", "Ayarlar", "Configurações", "Einstellungen"}},
    P{"menu.exit", {"Выход", "Quit", "Çıkış", "Sair", "Beenden"}},
    P{"menu.back", {"Назад", "Back", "Geri", "Voltar", "Zurück"}},
    // Level selection.
    P{"play.title", {"Выберите карту", "Choose a map", "Bir harita seç", "Escolha um mapa", "Wähle eine Karte"}},
    P{"play.locked", {"Открыть за рекламу", "Unlock with an ad", "Reklamla aç", "Desbloquear com anúncio", "Mit Werbung freischalten"}},
    // Shop.
    P{"shop.crystals", {"Ваши кристаллы", "Your crystals", "Kristallerin", "Seus cristais", "Deine Kristalle"}},
    // The fortune wheel.
    P{"wheel.spins", {"Вращений:", "Spins:", "Çevirme:", "Giros:", "Drehs:"}},
    P{"wheel.spin", {"Крутить!", "Spin!", "Çevir!", "Girar!", "Drehen!"}},
    P{"wheel.ad_spin", {"+1 вращение", "+1 spin", "+1 çevirme", "+1 giro", "+1 Dreh"}},
    P{"wheel.daily",
      {"Одно бесплатное вращение каждый день", "One free spin every day", "Her gün bir bedava çevirme", "Um giro grátis todo dia",
       "Jeden Tag ein Gratis-Dreh"}},
    P{"wheel.won", {"Ваш приз!", "You won!", "Kazandın!", "Você ganhou!", "Gewonnen!"}},
    P{"wheel.take", {"Забрать", "Take it", "Al", "Pegar", "Nehmen"}},
    P{"wheel.unlocked", {"теперь открыт", "is now unlocked", "artık açık", "agora desbloqueado", "ist jetzt freigeschaltet"}},
    P{"wheel.crystals.1", {"+1 кристалл", "+1 crystal", "+1 kristal", "+1 cristal", "+1 Kristall"}},
    P{"wheel.crystals.5", {"+5 кристаллов", "+5 crystals", "+5 kristal", "+5 cristais", "+5 Kristalle"}},
    P{"wheel.crystals.10", {"+10 кристаллов", "+10 crystals", "+10 kristal", "+10 cristais", "+10 Kristalle"}},
    // Settings.
    P{"settings.volume", {"Громкость", "Volume", "Ses", "Volume", "Lautstärke"}},
    P{"settings.zoom", {"Скорость зума", "Zoom speed", "Yakınlaştırma hızı", "Velocidade do zoom", "Zoomgeschwindigkeit"}},
    P{"settings.language", {"Язык", "Language", "Dil", "Idioma", "Sprache"}},
    // The language buttons name each language in itself.
    P{"lang.ru", {"Русский", "Русский", "Русский", "Русский", "Русский"}},
    P{"lang.en", {"English", "English", "English", "English", "English"}},
    P{"lang.tr", {"Türkçe", "Türkçe", "Türkçe", "Türkçe", "Türkçe"}},
    P{"lang.pt", {"Português", "Português", "Português", "Português", "Português"}},
    P{"lang.de", {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
    // Voting panel.
    P{"vote.open", {"Голосование", "Vote", "Oylama", "Votação", "Abstimmung"}},
    P{"vote.hint",
      {"Что добавить в игру дальше? Голос — за просмотр рекламы", "What should come next? Watch an ad to cast your vote",
       "Sırada ne olsun? Oy vermek için bir reklam izle", "O que vem a seguir? Assista a um anúncio para votar",
       "Was kommt als Nächstes? Sieh dir eine Werbung an, um abzustimmen"}},
    P{"vote.button", {"Голосовать", "Vote", "Oy ver", "Votar", "Abstimmen"}},
    P{"vote.diver", {"Водолаз", "Diver", "Dalgıç", "Mergulhador", "Taucher"}},
    P{"vote.robot", {"Робот", "Robot", "Robot", "Robô", "Roboter"}},
    P{"vote.chef", {"Повар", "Cook", "Aşçı", "Cozinheiro", "Koch"}},
    P{"vote.volcano", {"Вулкан", "Volcano", "Yanardağ", "Vulcão", "Vulkan"}},
    P{"vote.moonbase", {"Лунная база", "Moon Base", "Ay Üssü", "Base Lunar", "Mondbasis"}},
    P{"vote.jungle", {"Храм в джунглях", "Jungle Temple", "Orman Tapınağı", "Templo na Selva", "Dschungeltempel"}},
    // Result messages: what a press came to when nothing else on screen shows it.
    P{"msg.wheel.nothing",
      {"Пустой сектор — в этот раз без приза", "Empty sector: no prize this time", "Boş dilim: bu sefer ödül yok",
       "Setor vazio: sem prêmio desta vez", "Leeres Feld: diesmal kein Gewinn"}},
    P{"msg.wheel.no_spins",
      {"Вращений не осталось: +1 за рекламу", "No spins left: watch an ad for +1", "Çevirme hakkın kalmadı: +1 için reklam izle",
       "Sem giros: assista a um anúncio para +1", "Keine Drehs mehr: Werbung ansehen für +1"}},
    P{"msg.ads.skipped",
      {"Реклама пропущена — награды нет", "Ad skipped: no reward", "Reklam geçildi: ödül yok", "Anúncio pulado: sem recompensa",
       "Werbung übersprungen: keine Belohnung"}},
    P{"msg.ads.not_ready",
      {"Реклама пока недоступна, попробуйте позже", "No ad is ready, try again later", "Şu an reklam yok, sonra tekrar dene",
       "Nenhum anúncio pronto, tente mais tarde", "Gerade keine Werbung, versuch es später"}},
    P{"msg.vote.counted",
      {"Спасибо! Ваш голос учтён", "Thanks! Your vote counts", "Teşekkürler! Oyun sayıldı", "Obrigado! Seu voto conta",
       "Danke! Deine Stimme zählt"}},
    // Game scene.
    P{"game.menu", {"Меню", "Menu", "Menü", "Menu", "Menü"}},
    P{"game.leave", {"Выйти в меню?", "Back to the menu?", "Menüye dönülsün mü?", "Voltar ao menu?", "Zurück zum Menü?"}},
    P{"game.leave.yes", {"В меню", "To the menu", "Menüye dön", "Ir ao menu", "Zum Menü"}},
    P{"game.leave.no", {"Остаться", "Stay", "Kal", "Ficar", "Bleiben"}},
    // Control panels: the short captions under their buttons (each fits its button's width).
    P{"panel.rotate_left", {"Влево", "Left", "Sola", "Esquerda", "Links"}},
    P{"panel.rotate_right", {"Вправо", "Right", "Sağa", "Direita", "Rechts"}},
    P{"panel.mirror", {"Отразить", "Mirror", "Ayna", "Espelhar", "Spiegeln"}},
    P{"panel.facing", {"Разворот", "Turn", "Döndür", "Virar", "Wenden"}},
    P{"panel.freeze", {"Замереть", "Freeze", "Dondur", "Congelar", "Einfrieren"}},
    P{"panel.destroy", {"Удалить", "Remove", "Sil", "Remover", "Löschen"}},
    P{"panel.shot", {"Выстрел", "Shoot", "Ateş", "Atirar", "Schuss"}},
    P{"panel.burst", {"Очередь", "Burst", "Seri", "Rajada", "Salve"}},
    P{"panel.ad", {"Реклама", "Watch ad", "Reklam", "Anúncio", "Werbung"}},
    P{"panel.use", {"Взорвать", "Blow up", "Patlat", "Explodir", "Zünden"}},
    P{"panel.engine", {"Мотор", "Engine", "Motor", "Motor", "Motor"}},
    P{"panel.flip", {"Разворот", "Flip", "Çevir", "Virar", "Wenden"}},
    // Popup offers: the title over the item, and the seconds left.
    P{"offer.title", {"Даром за рекламу", "Free for an ad", "Reklamla bedava", "Grátis com anúncio", "Gratis mit Werbung"}},
    P{"offer.countdown", {"{0} с.", "{0} s.", "{0} sn.", "{0} s.", "{0} s."}},
    // Advertisements: the card and the banner.
    P{"ads.badge", {"РЕКЛАМА", "ADVERTISEMENT", "REKLAM", "PUBLICIDADE", "WERBUNG"}},
    P{"ads.reward_in", {"Награда через {0} с", "Reward in {0} s", "Ödül {0} sn sonra", "Recompensa em {0} s", "Belohnung in {0} s"}},
    P{"ads.reward_earned", {"Награда получена!", "Reward earned!", "Ödül kazanıldı!", "Recompensa ganha!", "Belohnung erhalten!"}},
    P{"ads.close_in",
      {"Закрыть можно через {0} с", "You can close this in {0} s", "{0} sn sonra kapatabilirsin", "Você pode fechar em {0} s",
       "Schließen in {0} s möglich"}},
    P{"ads.thanks", {"Спасибо за просмотр", "Thanks for watching", "İzlediğin için teşekkürler", "Obrigado por assistir", "Danke fürs Zuschauen"}},
    P{"ads.skip", {"Пропустить", "Skip", "Geç", "Pular", "Überspringen"}},
    P{"ads.close", {"Закрыть", "Close", "Kapat", "Fechar", "Schließen"}},
    P{"ads.wait", {"Подождите", "Wait", "Bekle", "Aguarde", "Warten"}},
    P{"ads.banner",
      {"Площадка рэгдоллов — бесплатное вращение колеса каждый день", "Ragdoll Playground  -  a free wheel spin every day",
       "Ragdoll Oyun Alanı - her gün bedava çark çevirme", "Playground de Ragdolls - um giro grátis na roleta todo dia",
       "Ragdoll-Spielplatz - jeden Tag ein Gratis-Dreh am Glücksrad"}},
    P{"ads.creative.build.title", {"Построй — и сломай", "Build it, then break it", "Önce inşa et, sonra yık", "Construa e depois destrua", "Erst bauen, dann zerstören"}},
    P{"ads.creative.build.text",
      {"Сложи башню из стекла и камня и посмотри, что с ней сделает одна бочка с топливом.",
       "Stack glass and stone into a tower, then see what one fuel barrel does to it.",
       "Camdan ve taştan bir kule yap, sonra tek bir yakıt varilinin ona ne yaptığını gör.",
       "Empilhe vidro e pedra numa torre e veja o que um barril de combustível faz com ela.",
       "Stapel Glas und Stein zu einem Turm und sieh zu, was ein einziges Treibstofffass damit macht."}},
    P{"ads.creative.faces.title", {"Новые лица в каталоге", "New faces in the catalogue", "Katalogda yeni yüzler", "Caras novas no catálogo", "Neue Gesichter im Katalog"}},
    P{"ads.creative.faces.text",
      {"Огр, Камероголовый и Акробат в маске уже ждут своего выхода.",
       "The Ogre, the Camera Head and the Masked Acrobat are waiting to be dropped in.",
       "Dev, Kamera Kafa ve Maskeli Akrobat sahneye çıkmayı bekliyor.",
       "O Ogro, o Cabeça de Câmera e o Acrobata Mascarado estão esperando para entrar.",
       "Der Oger, der Kamerakopf und der maskierte Akrobat warten auf ihren Auftritt."}},
    P{"ads.creative.wheel.title", {"Крути колесо каждый день", "Spin the wheel every day", "Çarkı her gün çevir", "Gire a roleta todo dia", "Dreh jeden Tag am Glücksrad"}},
    P{"ads.creative.wheel.text",
      {"Одно бесплатное вращение в день: выигрывай кристаллы или открывай предметы навсегда.",
       "One free spin a day: win crystals or unlock an item for good.",
       "Günde bir bedava çevirme: kristal kazan ya da bir eşyanın kilidini kalıcı olarak aç.",
       "Um giro grátis por dia: ganhe cristais ou desbloqueie um item para sempre.",
       "Ein Gratis-Dreh pro Tag: Gewinne Kristalle oder schalte einen Gegenstand für immer frei."}},
    // Catalogue items, by identifier.
    P{"item.unlockOnStart", {"Нож", "Knife", "Bıçak", "Faca", "Messer"}},
    P{"item.unlockOnStart.Cleaver", {"Тесак", "Cleaver", "Satır", "Cutelo", "Hackbeil"}},
    P{"item.unlockOnStart.Machete", {"Мачете", "Machete", "Pala", "Facão", "Machete"}},
    P{"item.GlBlockBig", {"Стеклянная панель", "Glass Panel", "Cam Panel", "Painel de Vidro", "Glasplatte"}},
    P{"item.GlassBlockBig", {"Стеклянный блок", "Glass Block", "Cam Blok", "Bloco de Vidro", "Glasblock"}},
    P{"item.StBlockBig", {"Каменная плита", "Stone Slab", "Taş Levha", "Laje de Pedra", "Steinplatte"}},
    P{"item.StoneBlockBig", {"Каменный блок", "Stone Block", "Taş Blok", "Bloco de Pedra", "Steinblock"}},
    P{"item.PFVillagePropsStairsX40", {"Деревянная лестница", "Wooden Stairs", "Ahşap Merdiven", "Escada de Madeira", "Holztreppe"}},
    P{"item.SCAR", {"Штурмовая винтовка", "Assault Rifle", "Saldırı Tüfeği", "Fuzil de Assalto", "Sturmgewehr"}},
    P{"item.REMINGTON870", {"Помповый дробовик", "Pump Shotgun", "Pompalı Tüfek", "Espingarda de Bomba", "Pumpgun"}},
    P{"item.AWP", {"Снайперская винтовка", "Sniper Rifle", "Keskin Nişancı Tüfeği", "Rifle de Precisão", "Scharfschützengewehr"}},
    P{"item.MINIGUN", {"Роторный пулемёт", "Rotary Gun", "Döner Namlulu Silah", "Metralhadora Giratória", "Drehlaufkanone"}},
    P{"item.KAR98K", {"Затворная винтовка", "Bolt Rifle", "Sürgülü Tüfek", "Rifle de Ferrolho", "Repetiergewehr"}},
    P{"item.AK47", {"Боевая винтовка", "Battle Rifle", "Muharebe Tüfeği", "Fuzil de Batalha", "Kampfgewehr"}},
    P{"item.PKPPECHENEG", {"Пулемёт", "Machine Gun", "Makineli Tüfek", "Metralhadora", "Maschinengewehr"}},
    P{"item.FuelBarrel", {"Бочка с топливом", "Fuel Barrel", "Yakıt Varili", "Barril de Combustível", "Treibstofffass"}},
    P{"item.BombBig", {"Большая бомба", "Big Bomb", "Büyük Bomba", "Bomba Grande", "Große Bombe"}},
    P{"item.GRENADE", {"Граната", "Grenade", "El Bombası", "Granada", "Granate"}},
    P{"item.SMOKEGRENADE", {"Дымовая граната", "Smoke Grenade", "Sis Bombası", "Granada de Fumaça", "Rauchgranate"}},
    P{"item.STUNGRENADE", {"Светошумовая граната", "Flash Grenade", "Şok Bombası", "Granada de Luz", "Blendgranate"}},
    P{"item.CarAventodor", {"Спорткар", "Sports Car", "Spor Araba", "Carro Esportivo", "Sportwagen"}},
    P{"item.CarCornette", {"Маслкар", "Muscle Car", "Muscle Car", "Muscle Car", "Muscle-Car"}},
    P{"item.Scientist", {"Учёный", "Scientist", "Bilim İnsanı", "Cientista", "Wissenschaftler"}},
    P{"item.Stive", {"Строитель", "Builder", "İnşaatçı", "Construtor", "Bauarbeiter"}},
    P{"item.TVhead", {"Экраноголовый", "Screen Head", "Ekran Kafa", "Cabeça de Tela", "Bildschirmkopf"}},
    P{"item.SpiderMan", {"Акробат в маске", "Masked Acrobat", "Maskeli Akrobat", "Acrobata Mascarado", "Maskierter Akrobat"}},
    P{"item.CameraMan", {"Камероголовый", "Camera Head", "Kamera Kafa", "Cabeça de Câmera", "Kamerakopf"}},
    P{"item.Shrek", {"Огр", "Ogre", "Dev", "Ogro", "Oger"}},
    // ---- Sandbox: undo and redo, the saved map, export and import (one block, moved as one) ----
    P{"sandbox.undo", {"Отмена", "Undo", "Geri al", "Desfazer", "Zurück"}},
    P{"sandbox.redo", {"Повтор", "Redo", "Yinele", "Refazer", "Wieder"}},
    P{"sandbox.export", {"Экспорт", "Export", "Dışa ver", "Exportar", "Export"}},
    P{"sandbox.import", {"Импорт", "Import", "İçe al", "Importar", "Import"}},
    P{"msg.sandbox.damaged",
      {"Сохранённая карта повреждена: она отложена, карта начата заново", "The saved map was damaged: it was put aside and the map starts empty",
       "Kayıtlı harita bozuk: kenara alındı, harita boş başlıyor", "O mapa salvo estava danificado: foi guardado à parte e o mapa começa vazio",
       "Die gespeicherte Karte war beschädigt: sie wurde beiseitegelegt, die Karte beginnt leer"}},
    P{"msg.sandbox.partly",
      {"Часть сохранённой карты повреждена: пропущено предметов: {0}", "Part of the saved map was damaged: {0} items left out",
       "Kayıtlı haritanın bir kısmı bozuk: {0} öğe atlandı", "Parte do mapa salvo estava danificada: {0} itens ficaram de fora",
       "Ein Teil der gespeicherten Karte war beschädigt: {0} Dinge fehlen"}},
    P{"msg.scene.exported",
      {"Сцена сохранена в shared-scene.json ({0})", "Scene saved to shared-scene.json ({0} items)",
       "Sahne shared-scene.json dosyasına kaydedildi ({0})", "Cena salva em shared-scene.json ({0} itens)",
       "Szene in shared-scene.json gespeichert ({0})"}},
    P{"msg.scene.export_failed",
      {"Сцену не удалось сохранить", "The scene could not be saved", "Sahne kaydedilemedi", "Não foi possível salvar a cena",
       "Die Szene konnte nicht gespeichert werden"}},
    P{"msg.scene.imported",
      {"Сцена загружена: {0}", "Scene loaded: {0} items", "Sahne yüklendi: {0}", "Cena carregada: {0} itens", "Szene geladen: {0}"}},
    P{"msg.scene.imported_partly",
      {"Сцена загружена: {0}, пропущено: {1}", "Scene loaded: {0} items, {1} left out", "Sahne yüklendi: {0}, atlanan: {1}",
       "Cena carregada: {0} itens, {1} de fora", "Szene geladen: {0}, ausgelassen: {1}"}},
    P{"msg.scene.import_failed",
      {"В shared-scene.json нет сцены этой игры", "shared-scene.json holds no scene of this game", "shared-scene.json bu oyunun sahnesi değil",
       "shared-scene.json não tem uma cena deste jogo", "shared-scene.json enthält keine Szene dieses Spiels"}},
    // ---- end of the sandbox block ----
};
}  // namespace

// A view of the table itself, in the order written, with nothing copied. The array lives as long
// as the program, so a caller may keep the span. Its length is deduced from the rows, so a new row
// needs no count changed, but each must be written as P{...} for the deduction to work. The texts
// in a row are told apart by position alone: swapping two of them shows the wrong language without
// any compile error. Placeholders have to agree across a row too: "msg.scene.imported_partly" has
// both {0} and {1} in all five texts.
std::span<const game::Phrase> GameTexts() { return kRows; }

// Gives the phrasebook the same array that GameTexts() shows, so a text changed in the table
// changes for both. Nothing here runs this by itself: linking the table in installs no texts, and
// the program has to make the call. The table is a compile-time constant, so it is complete
// however early in start-up that happens, and it stays in place until the program ends, which
// covers a phrasebook that keeps a view of the rows as well as one that copies them.
void RegisterTexts() { game::Phrasebook::Use(kRows); }

// The key is the fixed prefix and the text BlocksNamesName gives for the name: "AK47" becomes
// "item.AK47", which is "Battle Rifle" in the English column. Changing that text means changing
// the table's key with it, since the two meet only as strings. The name is made a std::string
// first so that the plus joins strings, whichever character type the function returns. This
// overload knows only the name, so entries that share one get the same key; pass the whole row
// where they must be told apart.
std::string ItemNameKey(game::BlocksNames name) { return "item." + std::string(game::BlocksNamesName(name)); }

// Keeps the plain key for the entry the catalogue finds under the row's name, and adds the
// template's own name for others that share it. With the knife as the entry found for
// "unlockOnStart", the knife gets "item.unlockOnStart", and a row whose path ends in "/Cleaver"
// gets "item.unlockOnStart.Cleaver". Which entry is found therefore matters: if the cleaver were
// found instead, it would take the plain key and be called a knife, while the knife would ask for
// a suffixed key, and the table has those only for Cleaver and Machete.
std::string ItemNameKey(const CatalogueEntry& row) {
  // The lookup is given the name alone, so it cannot tell which of the rows sharing that name is
  // asking. What comes back is the one entry that stands for the name, and it serves here only as
  // a yardstick: its path is compared with the row's, and nothing else is read from it. The
  // pointer can be null, for a row whose name the catalogue does not know, so it must be tested
  // before use.
  const CatalogueEntry* first = FindCatalogueEntry(row.name);
  // The null test has to stand first, as the second half reads through the pointer. A name that is
  // not found falls back to the plain key, without a suffix. Paths are compared, not the addresses
  // of the two entries, so a copy of the found row still gets the plain key. Two rows with the
  // same name and the same path also get one key between them, and so one name on screen. Past
  // this line the row is known to share its name with an entry of another path.
  if (!first || first->templatePath == row.templatePath) return ItemNameKey(row.name);
  // Looks at the row's own characters without copying them, and cutting a piece from it below
  // gives another view, so nothing is allocated until the key is joined. The view is good only
  // while the row's path is alive and unchanged. That is enough here, because it is used within
  // this call alone and the returned key is a string with characters of its own.
  const std::string_view path = row.templatePath;
  // Takes what follows the last slash: in "Items/X/Cleaver" that slash is at 7, so the piece
  // starts at 8 and is "Cleaver". With no slash, rfind gives npos, and adding one wraps it to 0,
  // so the whole path becomes the suffix. A path ending in a slash starts the piece exactly at its
  // end, which substr allows, and the key then ends in a bare dot. Folders are dropped, so
  // templates that share a catalogue name need different last parts, or their suffixed keys would
  // be the same.
  return ItemNameKey(row.name) + "." + std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace content
