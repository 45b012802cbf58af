// The help texts of the editor, kept as data.
#include "versat/help_texts.h"

namespace versat {

namespace {

// The user guide, shown on the first page. It is in Russian, and the help window decodes it with
// `QString::fromUtf8`, so this source must stay saved as UTF-8 or the page shows garbled text. A
// raw literal keeps the quoted labels and line breaks as written. The text starts at its first
// word and ends with a newline.
constexpr const char* kGuide = R"(VERSATOR - редактор текстовых таблиц игры

ОТКРЫТИЕ ФАЙЛА
  Кнопка "Edit" на панели, меню File > Load Txt File... или F5. Формат (HMMIII -
  текст с табуляциями, HMMIV - двоичная таблица) определяется сам и виден в строке
  состояния. Стрелка рядом с кнопкой открывает список последних файлов. Файл можно
  также передать программе в командной строке.

АВТОМАТИЧЕСКИЕ РАЗМЕРЫ И ЗАГОЛОВКИ
  В настройках (Edit > Preference, Shift+Ctrl+F11):
  "Cols auto resize."  - ширина столбца по самому длинному тексту в нём;
  "Rows auto resize."  - высота строк по размеру шрифта;
  "Fixed Cols auto detection", "Fixed Rows auto detection" - первый столбец и
  первые строки с заголовками (Name, Keyword и т.п.) становятся закреплёнными.

ЗАКРЕПЛЁННЫЕ СТРОКИ И СТОЛБЦЫ, ПЕРЕНОС СТРОК
  Кнопки "+FL"/"-FL" добавляют и убирают закреплённую строку, "+FC"/"-FC" -
  закреплённый столбец. Закреплённые ячейки жёлтые, не прокручиваются и не
  редактируются. Строку можно перетащить мышью за её номер на новое место.

ДОБАВЛЕНИЕ И УДАЛЕНИЕ
  "+Col"/"-Col" - добавить пустой столбец справа или убрать последний,
  "+Line"/"-Line" - добавить пустую строку внизу или убрать последнюю.
  Кнопка с квадратиком добавляет в конец текущей ячейки знак переноса строки.

ПОИСК И ЗАМЕНА
  View > Find (F7) - ищет текст с начала таблицы, без учёта регистра.
  View > Find Next (F3) - ищет дальше от текущей ячейки.
  Edit > Replace (F6) - замена: "Case sensetive" учитывает регистр,
  "Whole words only" находит ячейку, которая равна тексту или кончается им,
  "Promt on repalce" спрашивает перед каждой заменой; "Repalce All" заменяет всё
  от текущей ячейки до конца таблицы.

СОХРАНЕНИЕ
  Save (F2) записывает открытый файл в формате из настроек "Defualt save
  documents As:": "As was be open" - как был открыт, "Heroes of Might And Magic
  III" или "Heroes of Might And Magic IV". Save As (Ctrl+F2) - выбор имени и
  формата.

СВЯЗЬ С ТЕКСТОВЫМИ ФАЙЛАМИ
  Флажок "Link Txt files with HoMMVersator." в настройках добавляет для файлов
  .txt команду "Open as HMM txt"; снятый флажок убирает её.

ШИРИНА СТОЛБЦА И ПАПКА
  "Default col width:" - ширина столбцов по умолчанию (поле "Cell's Size" на
  панели; применяется значение больше 10). "Default path for open documents:" -
  папка, которую показывает окно открытия файла.

ОКНО ЯЧЕЙКИ
  Правая кнопка мыши на таблице > "Edit Box": текст ячейки по строкам. Enter
  добавляет пустую строку в конце, "Ok" записывает строки обратно в ячейку.

ВНИМАНИЕ
  Квадратик в тексте ячейки - это перенос строки (в файле он записывается как
  перевод строки). Не удаляйте его, если не хотите соединить строки: игра
  покажет текст иначе.
)";

// The version history, shown on the second page. It is plain ASCII, and the help window opens on
// this page.
constexpr const char* kHistory = R"(VERSION HISTORY

3.0
  - Find, Find Next and Replace with case, whole-cell and prompt options.
  - Preferences: default folder, save format, column width, automatic sizing
    and header detection, grid font.
  - "Open as HMM txt" command for text files.
  - Cell box for editing a cell line by line.
  - Recent-file list on the open button.

2.0
  - Tables of Heroes of Might and Magic IV (binary format): reading and writing,
    each row keeps its own number of cells.
  - Save As with a choice of format.
  - Rows can be moved by dragging.

1.0
  - Tables of Heroes of Might and Magic III (tab-separated text) in a grid.
  - Fixed lines and columns, adding and removing lines and columns.
  - Line breaks inside a cell shown as a box.
)";

// The caption of the third page. Unlike the other captions it is Cyrillic UTF-8, so it is kept
// beside its text.
constexpr const char* kFilesTitle = "Краткое описание всех текстовых файлов (HMMIII)";

// The list of generation III text tables. The file names are padded with spaces so the dashes line
// up, which only holds in the monospaced font the help window sets.
constexpr const char* kFiles = R"(ТЕКСТОВЫЕ ТАБЛИЦЫ HEROES OF MIGHT AND MAGIC III
(файлы лежат в архиве H3bitmap.lod)

ADVEVENT.TXT  - сообщения объектов карты приключений при посещении
ArtEvent.txt  - тексты, которые выводятся при находке артефакта
ArtTraits.txt - артефакты: название, цена, слот, класс, бонусы, описание
BldgNeut.txt  - общие постройки городов: названия и описания
BldgSpec.txt  - особые постройки каждого типа города
CrAnim.txt    - времена анимации существ в бою
CrTraits.txt  - существа: названия, цена, рост, атака, защита, урон, способности
GENRLTXT.TXT  - общие тексты интерфейса и сообщений
HCTRAITS.TXT  - классы героев: начальные навыки и вероятности их роста
HeroSpec.txt  - специализации героев и их описания
HOTRAITS.TXT  - герои: имена и начальные армии
Help.txt      - всплывающие подсказки интерфейса
minename.txt  - названия шахт
MINEEVNT.TXT  - сообщения при захвате шахт
ObjNames.txt  - названия классов объектов карты
Objects.txt   - шаблоны объектов редактора карт (см. страницу OBJECT FAQ)
PLCOLORS.TXT  - названия цветов игроков
RandTvrn.txt  - слухи в таверне
RESTYPES.TXT  - названия ресурсов
SEERHUT.TXT   - задания хижины провидца
SpTraits.txt  - заклинания: название, школа, стоимость, сила, описания
SSTRAITS.TXT  - вторичные навыки: названия и описания уровней
TerrName.txt  - названия типов почвы
TownName.txt  - названия городов
TownType.txt  - названия типов городов
)";

// The questions and answers on the object table, shown on the last page. Its example line is far
// wider than the window, which is why the help window stops wrapping on the last page. Moving this
// text away from the end would wrap that line.
constexpr const char* kObjectFaq = R"(ВОПРОСЫ И ОТВЕТЫ: ТАБЛИЦА ОБЪЕКТОВ Objects.txt

В: Что записано в одной строке объекта?
О: Поля через пробел:
   1. имя спрайта .def;
   2. проходимость: 48 знаков 0/1 (6 строк по 8 клеток, 0 - клетка занята);
   3. вход: 48 знаков 0/1 (1 - клетка, на которую можно встать для посещения);
   4. почвы, на которых объект можно поставить: 9 знаков 0/1;
   5. почвы, в меню которых объект показан в редакторе: 9 знаков 0/1;
   6. класс объекта;
   7. подкласс;
   8. группа объекта в редакторе;
   9. 1 - объект рисуется поверх других (накладка), иначе 0.

В: Почему таблица открывается одной длинной строкой в ячейке?
О: В Objects.txt поля разделены пробелами, а не табуляциями, поэтому вся строка
   объекта попадает в одну ячейку. Редактируйте её как текст, соблюдая пробелы.

В: Как добавить объект?
О: 1. Скопируйте строку похожего объекта и вставьте её в новую строку внизу
      ("+Line").
   2. Замените имя .def на имя своего спрайта (его нужно положить в архив).
   3. Исправьте проходимость и вход под картинку.
   4. Увеличьте число в первой строке таблицы: это количество объектов.
   5. Сохраните в формате HMMIII.

Пример строки (спрайт, занимающий одну клетку, вход в ней же):
AVXnew0.def 111111111111111111111111111111111111111111111110 000000000000000000000000000000000000000000000001 111111111 111111111 63 0 0 0

В: Объект не виден в редакторе карт.
О: Проверьте поле 5 (почвы меню) и что число объектов в первой строке верно.
)";

}  // namespace

// The order of this array is the order of the tabs. The help window's starting tab, index 1,
// relies on "History" staying second.
const std::array<HelpPage, 4>& HelpPages() {
  // The array is a function-local static, built once on the first call; C++ makes that first build
  // safe when threads race. It only holds pointers to string literals, which live for the whole
  // program. The outer braces belong to `std::array` and the inner ones to its built-in array
  // member.
  static const std::array<HelpPage, 4> pages = {{
      {"Versator", kGuide},
      {"History", kHistory},
      {kFilesTitle, kFiles},
      {"OBJECT FAQ(HMMIII)", kObjectFaq},
  }};
  // The reference stays valid after return because the array is static.
  return pages;
}

}  // namespace versat
